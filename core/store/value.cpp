/*
 * Converts a stored Value to text or a number on request, and finds a row's values by column name.
 * Reals and text reach the numeric readers through as_number, so text is parsed in one place. A
 * lookup that misses ends in a shared static empty object instead of an error.
 */
#include "core/store/value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace duvarin {

std::string real_to_text(double v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, end);
    // A real such as 5.0 is written as "5" by to_chars, which would read back as a whole number,
    // so it becomes "5.0"; "1e-07" stays as it is.
    if (s.find_first_of(".en") == std::string::npos) s += ".0";
    return s;
}

std::string Value::text(std::string_view fallback) const {
    if (is_null()) return std::string(fallback);
    if (is_int()) return std::to_string(std::get<std::int64_t>(v_));
    if (is_real()) return real_to_text(std::get<double>(v_));
    return std::get<std::string>(v_);
}

std::optional<double> Value::as_number() const {
    if (is_int()) return static_cast<double>(std::get<std::int64_t>(v_));
    if (is_real()) return std::get<double>(v_);
    if (is_text()) return read_number(std::get<std::string>(v_));
    return std::nullopt;
}

double Value::real(double fallback) const { return as_number().value_or(fallback); }

std::int64_t Value::integer(std::int64_t fallback) const {
    // Whole numbers skip as_number, since a trip through double would round large ones beyond
    // 2^53.
    if (is_int()) return std::get<std::int64_t>(v_);
    auto n = as_number();
    if (!n || std::fabs(*n) > 9.2e18) return fallback;
    // The cast cuts the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int64_t>(*n);
}

namespace {
const std::vector<std::string>& no_columns() {
    static const std::vector<std::string> empty;
    return empty;
}
const Value& null_value() {
    // Row::get returns a reference, so the null it gives for a missing column must outlive the
    // call.
    static const Value v;
    return v;
}
}  // namespace

const std::vector<std::string>& Row::columns() const {
    return columns_ ? *columns_ : no_columns();
}

int Row::index_of(std::string_view column) const {
    if (!columns_) return -1;
    const auto& cols = *columns_;
    for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i] == column) return static_cast<int>(i);
    return -1;
}

const Value& Row::get(std::string_view column) const {
    int i = index_of(column);
    return i < 0 ? null_value() : values_[static_cast<std::size_t>(i)];
}

}  // namespace duvarin
