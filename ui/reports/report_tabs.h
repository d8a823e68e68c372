#pragma once
// Which tabs the reports notebook shows, in order, and their captions.
#include <string>
#include <string_view>
#include <vector>

namespace duvarin::ui {

enum class ReportTab {
    Business,
    ProfitLoss,
    Sales,
    InventoryValuation,
    DayCashup,
    MobileMoney,
    StockAlerts,
    StaffPerformance,
    Agency,
    BalanceSheet,
    AuditLog
};

// What the notebook reads before it builds its tabs.
struct ReportsShape {
    bool agency = false;
};
ReportsShape load_reports_shape();

// The Agency Report when the agency feature is on; the Audit Log for an Admin only.
std::vector<ReportTab> report_tabs(bool agency, std::string_view role);
std::string report_tab_caption(ReportTab tab);

}  // namespace duvarin::ui
