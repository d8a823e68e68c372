#pragma once
// The tabs of the reports notebook: one table of their ids, captions, who sees them (by
// business feature and role) and how each is built.
#include <string>
#include <string_view>
#include <vector>

#include "ui/widgets/page_context.h"
#include "ui/widgets/tab_entry.h"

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

// Who is looking, besides the business: the signed-in role decides the Audit Log.
struct ReportsViewer {
    bool agency = false;
    std::string_view role;
};
using ReportTabEntry = TabEntry<ReportTab, ReportsViewer, PageContext>;
const ReportTabEntry& report_tab(ReportTab tab);

// The Agency Report when the agency feature is on; the Audit Log for an Admin only.
std::vector<ReportTab> report_tabs(bool agency, std::string_view role);
std::string report_tab_caption(ReportTab tab);

}  // namespace duvarin::ui
