/*
 * Keeps the reports in one table and answers questions about it: which tabs a viewer sees, what
 * each is called and how it is built. A caller first loads the shape of the business, passes it
 * with the role to report_tabs, then uses each returned id to fetch the caption and the builder.
 * The lookups go by id, so the table is the one place that ties an id to its report.
 */
#include "ui/reports/report_tabs.h"

#include "core/store/profile.h"
#include "core/store/role.h"
#include "ui/reports/agency_report_tab.h"
#include "ui/reports/audit_log_tab.h"
#include "ui/reports/balance_sheet_tab.h"
#include "ui/reports/business_report_tab.h"
#include "ui/reports/day_cashup_tab.h"
#include "ui/reports/inventory_valuation_tab.h"
#include "ui/reports/mobile_money_tab.h"
#include "ui/reports/profit_loss_tab.h"
#include "ui/reports/sales_report_tab.h"
#include "ui/reports/staff_performance_tab.h"
#include "ui/reports/stock_alerts_tab.h"

namespace duvarin::ui {

namespace {

// Each row holds the id, the caption, the condition for showing the tab and the builder; nullptr
// marks a tab with no condition. A new ReportTab value needs a row here, or the lookup by id has
// nothing to find. The captions also serve to find a tab in the notebook, so no two should be
// alike.
const ReportTabEntry kReportTabs[] = {
    {ReportTab::Business, "Business Report", nullptr, make_tab<BusinessReportTab>},
    {ReportTab::ProfitLoss, "Profit & Loss", nullptr, make_tab<ProfitLossTab>},
    {ReportTab::Sales, "Sales Report", nullptr, make_tab<SalesReportTab>},
    {ReportTab::InventoryValuation, "Inventory Valuation", nullptr,
     make_tab<InventoryValuationTab>},
    {ReportTab::DayCashup, "Day / Cash-up", nullptr, make_tab<DayCashupTab>},
    {ReportTab::MobileMoney, "Mobile Money", nullptr, make_tab<MobileMoneyTab>},
    {ReportTab::StockAlerts, "Stock Alerts", nullptr, make_tab<StockAlertsTab>},
    {ReportTab::StaffPerformance, "Staff Performance", nullptr, make_tab<StaffPerformanceTab>},
    {ReportTab::Agency, "Agency Report", [](const ReportsViewer& v) { return v.agency; },
     make_tab<AgencyReportTab>},
    {ReportTab::BalanceSheet, "Balance Sheet", nullptr, make_tab<BalanceSheetTab>},
    {ReportTab::AuditLog, "Audit Log",
     [](const ReportsViewer& v) { return is_admin(parse_role(v.role)); }, make_tab<AuditLogTab>},
};

}  // namespace

ReportsShape load_reports_shape() {
    return {features().agency};
}

const ReportTabEntry& report_tab(ReportTab tab) {
    return entry_of(kReportTabs, tab);
}

std::vector<ReportTab> report_tabs(bool agency, std::string_view role) {
    // The viewer borrows the text of `role` and lasts for this call; the result holds ids alone.
    return shown_ids(kReportTabs, ReportsViewer{agency, role});
}

std::string report_tab_caption(ReportTab tab) {
    return caption_of(report_tab(tab));
}

}  // namespace duvarin::ui
