#pragma once
// The texts the report list tabs show, as plain rules.
#include <string>
#include <utility>
#include <vector>

#include "core/reports/sales_list.h"

namespace duvarin::ui {

// "Sales in period: UGX 21,500" (voided sales and returns already left out of `total`).
std::string sales_total_line(const std::string& currency, double total);
// "Voided, not counted: 2  (UGX 5,000)"; empty when nothing was voided.
std::string voided_line(const std::string& currency, int count, double total);
// "Returns, taken off: 1  (UGX 2,500)"; empty when nothing came back.
std::string returns_line(const std::string& currency, int count, double total);
// The Sales Report's last column: "VOIDED", "Return of {sale}", else empty.
std::string sales_row_note(const SalesListRow& row);
// "sales_<from>_<to>.csv", made a name a file can have.
std::string sales_export_name(const std::string& from, const std::string& to);

// "Total mobile money: UGX 9,000    (MTN UGX 6,000  Airtel UGX 3,000)".
std::string momo_total_line(const std::string& currency, double total,
                            const std::vector<std::pair<std::string, double>>& by_provider);
// "-" in place of a missing value.
std::string dash_if_empty(const std::string& text);

// "40%", "66.7%", "0%".
std::string margin_text(double margin_pct);
// "3 L", "2.5 pcs"; with no unit, the quantity and a blank.
std::string stock_with_unit(double qty, const std::string& unit);
// The last sale day, or "never".
std::string last_sold_text(const std::string& day);

}  // namespace duvarin::ui
