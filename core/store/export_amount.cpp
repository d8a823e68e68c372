/*
 * Writes a double in fixed form through std::to_chars, with room for the 309 digits of the largest
 * one.
 */
#include "core/store/export_amount.h"

#include <charconv>
#include <system_error>

namespace duvarin {

std::string export_amount(double x) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace duvarin
