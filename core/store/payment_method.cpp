/*
 * Sorts stored payment labels into methods and takings figures by walking PAYMENT_METHOD_TABLE in
 * its order. The day close compares whole labels with their case, while the reports compare
 * prefixes without it, so "cash" counts as Other at the till and as Cash in a report. The SQL
 * builder writes the report rule as text for the database.
 */
#include "core/store/payment_method.h"

namespace duvarin {

namespace {
// Only ASCII letters change; bytes of UTF-8 text pass through, as in SQLite's own LIKE.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool begins_ignoring_ascii_case(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != lower(prefix[i])) return false;
    return true;
}
}  // namespace

std::optional<PaymentMethod> parse_payment_method(std::string_view stored) {
    for (const auto& e : PAYMENT_METHOD_TABLE)
        if (stored == e.label) return e.method;
    return std::nullopt;
}

Takings till_takings(std::string_view stored) {
    if (stored.empty()) return Takings::Cash;
    for (const auto& e : PAYMENT_METHOD_TABLE)
        if (stored == e.label) return e.takings;
    return Takings::Other;
}

Takings report_takings(std::string_view stored) {
    for (const auto& e : PAYMENT_METHOD_TABLE)
        if (*e.report_prefix && begins_ignoring_ascii_case(stored, e.report_prefix)) return e.takings;
    return Takings::Other;
}

std::string report_takings_sum_sql(Takings t, std::string_view each, std::string_view none) {
    // The template must hold "{}"; the first one is replaced.
    const std::size_t hole = each.find("{}");
    std::string out;
    // The prefixes are fixed words without quotes, "%" or "_".
    for (const auto& e : PAYMENT_METHOD_TABLE) {
        if (e.takings != t || !*e.report_prefix) continue;
        if (!out.empty()) out += " + ";
        out += std::string(each.substr(0, hole)) + "payment_method LIKE '" + e.report_prefix + "%'" +
               std::string(each.substr(hole + 2));
    }
    return out.empty() ? std::string(none) : out;
}

}  // namespace duvarin
