#pragma once
// The Staff Performance tab's texts, as plain rules.
#include <array>
#include <string>
#include <vector>

#include "core/reports/staff_performance.h"

namespace duvarin::ui {

// "   3 staff    ·    12 clients served    ·    UGX 90,000 sales    ·    UGX 4,500 commission"
std::string staff_banner(const std::string& currency, const StaffTotals& totals);
// "🏆  Top performer:  Joy   —   5 clients, UGX 50,000 sales" from the first row; empty
// when nobody sold anything.
std::string top_performer_line(const std::string& currency, const StaffPerformance& p);

// A row as the list shows it and the export writes it.
inline constexpr std::array<const char*, 5> STAFF_HEADER = {"Staff", "Clients served", "Items",
                                                            "Sales", "Commission"};
std::vector<std::string> staff_cells(const std::string& currency, const StaffRow& row);

}  // namespace duvarin::ui
