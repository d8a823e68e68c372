#include "agency/agency_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "store/number_text.h"
#include "store/text.h"

namespace duvarin::ui {

std::string txn_time(std::string_view ts) {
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
    return name + ":  book " + expected + "  →  actual " + actual + "   (" +
           (variance >= 0 ? "+" : "") + variance_money + ")";
}

std::vector<int> fit_columns(const std::vector<WantedColumn>& wanted, int available,
                             int min_flexible) {
    std::vector<int> out;
    int total = 0, fixed = 0;
    std::vector<std::size_t> open;  // flexible columns not yet settled
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        out.push_back(wanted[i].width);
        total += wanted[i].width;
        if (wanted[i].flexible)
            open.push_back(i);
        else
            fixed += wanted[i].width;
    }
    if (out.empty()) return out;
    if (total <= available) {
        out.back() += available - total;
        return out;
    }
    int room = available - fixed;
    // A column whose share would fall below the least takes the least; the others share
    // what is left, in proportion to what they want.
    while (!open.empty()) {
        int want = 0;
        for (std::size_t i : open) want += wanted[i].width;
        std::vector<std::size_t> still;
        for (std::size_t i : open) {
            int share = want > 0 && room > 0 ? wanted[i].width * room / want : 0;
            if (share < min_flexible) {
                out[i] = min_flexible;
                room -= min_flexible;
            } else {
                still.push_back(i);
            }
        }
        if (still.size() == open.size()) {
            int given = 0;
            for (std::size_t i : open) given += out[i] = wanted[i].width * room / want;
            out[open.back()] += room - given;  // what rounding down left over
            break;
        }
        open = std::move(still);
    }
    return out;
}

std::string band_number(double x, bool blank_zero) {
    if (x == 0) {
        if (blank_zero) return "";
        x = 0;  // never "-0"
    }
    if (std::fabs(x) < 1e15 && x == std::floor(x)) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", x);
        return buf;
    }
    // Shortest text that reads back the same, in plain notation.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(x);
}

}  // namespace duvarin::ui
