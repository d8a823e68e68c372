/*
 * Turns accounts, stored times and numbers into the short texts and default choices that the
 * agency windows show. The functions share no state and can be called in any order. Amounts of
 * money arrive already formatted, so callers choose the money format; band_number is the one that
 * formats a number itself.
 */
#include "ui/agency/agency_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/store/number_text.h"
#include "core/store/text.h"

namespace duvarin::ui {

std::string txn_time(std::string_view ts) {
    // The length is tested first because substr throws past the end: a bare date of 10 characters
    // gives "".
    return ts.size() > 11 ? std::string(ts.substr(11, 5)) : std::string();
}

std::string short_txn_type(std::string_view txn_type) {
    auto cut = txn_type.find(" (");
    return std::string(cut == std::string_view::npos ? txn_type : txn_type.substr(0, cut));
}

std::string account_kind_text(const FloatAccount& a) {
    return a.kind == "cash" ? "Cash" : "E-float";
}

int preset_account(const std::vector<FloatAccount>& accounts) {
    // Anything not marked "cash" counts as a line: cash followed by a line gives 1, cash alone
    // falls through to 0.
    for (std::size_t i = 0; i < accounts.size(); ++i)
        if (accounts[i].kind != "cash") return static_cast<int>(i);
    return accounts.empty() ? -1 : 0;
}

const FloatAccount* account_named(const std::vector<FloatAccount>& accounts,
                                  std::string_view name) {
    for (const FloatAccount& a : accounts)
        if (a.name == name) return &a;
    return nullptr;
}

std::string commission_hint(std::optional<double> suggestion, const std::string& money_text) {
    if (!suggestion || *suggestion == 0) return "";
    return "auto commission: " + money_text;
}

std::optional<double> amount_typed(std::string_view text) {
    if (is_blank(text)) return 0.0;
    return read_number(text);
}

std::string day_close_label(const FloatAccount& a) {
    return a.kind == "cash" ? "Cash counted in drawer" : a.name + " (SIM/till balance)";
}

std::string day_close_line(const std::string& name, const std::string& expected,
                           const std::string& actual, double variance,
                           const std::string& variance_money) {
    // Only the plus is added here; the sign of a shortage has to come with variance_money.
    return name + ":  book " + expected + "  →  actual " + actual + "   (" +
           (variance >= 0 ? "+" : "") + variance_money + ")";
}

std::string band_number(double x, bool blank_zero) {
    if (x == 0) {
        if (blank_zero) return "";
        x = 0;  // never "-0"
    }
    // Whole numbers below this limit are held exactly by a double, so "%.0f" loses nothing:
    // 1000001.0 gives "1000001".
    if (std::fabs(x) < 1e15 && x == std::floor(x)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", x);
        return buf;
    }
    // Shortest text that reads back the same, in plain notation.
    char buf[64];
    // to_chars writes no closing zero, hence the end pointer. A number too long for the buffer,
    // such as 1e300, reports an error and goes through to_string.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(x);
}

std::string money_caption(const std::string& caption, const std::string& currency) {
    return caption + " (" + currency + ")";
}

}  // namespace duvarin::ui
