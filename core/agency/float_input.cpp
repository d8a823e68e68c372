#include "agency/float_input.h"

#include <cctype>
#include <cmath>

#include "store/errors.h"
#include "store/money.h"

namespace duvarin {

std::string trimmed(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    return std::string(s.substr(b, s.find_last_not_of(ws) - b + 1));
}

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() &&
           lower_ascii(s.substr(0, prefix.size())) == lower_ascii(prefix);
}

double to_cents(double x) {
    return round_half_even(x, 2);
}

double read_amount(const Value& v, const char* not_a_number) {
    if (v.is_null() || (v.is_text() && trimmed(v.text()).empty())) return 0;
    auto n = v.as_number();
    if (!n || !std::isfinite(*n)) throw UserError(not_a_number);
    return to_cents(*n);
}

}  // namespace duvarin
