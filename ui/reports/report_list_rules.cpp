/*
 * Builds the short texts around the report lists from plain values, with no widgets or stored
 * state. Amounts go through money_in and quantities through qty_text, so this code decides just
 * the words, the gaps and what stands in for a missing value. An empty result means there is
 * nothing to say, and callers can put it in a label as it is.
 */
#include "ui/reports/report_list_rules.h"

#include "core/store/money.h"
#include "ui/widgets/file_names.h"

namespace duvarin::ui {

std::string sales_total_line(const std::string& currency, double total) {
    return "Sales in period: " + money_in(currency, total);
}

std::string voided_line(const std::string& currency, int count, double total) {
    if (count == 0) return {};
    return "Voided, not counted: " + std::to_string(count) + "  (" + money_in(currency, total) +
           ")";
}

std::string returns_line(const std::string& currency, int count, double total) {
    if (count == 0) return {};
    return "Returns, taken off: " + std::to_string(count) + "  (" + money_in(currency, total) +
           ")";
}

std::string sales_row_note(const SalesListRow& row) {
    // Checked before `voided`, so a return row names its sale even if both flags are set.
    if (row.is_return) return "Return of " + row.return_of;
    return row.voided ? "VOIDED" : "";
}

std::string sales_export_name(const std::string& from, const std::string& to) {
    // The days can be text a user typed, so the joined name is cleaned as a whole before it
    // becomes a file name.
    return safe_file_name("sales_" + from + "_" + to + ".csv");
}

std::string momo_total_line(const std::string& currency, double total,
                            const std::vector<std::pair<std::string, double>>& by_provider) {
    std::string providers;
    for (const auto& [name, amount] : by_provider) {
        // The gap goes before each provider but the first, so none is left hanging before the
        // closing bracket. With no providers the brackets stay, empty.
        if (!providers.empty()) providers += "  ";
        providers += name + " " + money_in(currency, amount);
    }
    return "Total mobile money: " + money_in(currency, total) + "    (" + providers + ")";
}

std::string dash_if_empty(const std::string& text) {
    return text.empty() ? "-" : text;
}

std::string margin_text(double margin_pct) {
    // The value is already a percentage: 40 gives 40%, while 0.4 would not.
    return qty_text(margin_pct) + "%";
}

std::string stock_with_unit(double qty, const std::string& unit) {
    return qty_text(qty) + " " + unit;
}

std::string last_sold_text(const std::string& day) {
    return day.empty() ? "never" : day;
}

}  // namespace duvarin::ui
