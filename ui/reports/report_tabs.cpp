#include "ui/reports/report_tabs.h"

#include "core/store/profile.h"

namespace duvarin::ui {

ReportsShape load_reports_shape() {
    return {features().agency};
}

std::vector<ReportTab> report_tabs(bool agency, std::string_view role) {
    std::vector<ReportTab> tabs{ReportTab::Business,    ReportTab::ProfitLoss,
                                ReportTab::Sales,       ReportTab::InventoryValuation,
                                ReportTab::DayCashup,   ReportTab::MobileMoney,
                                ReportTab::StockAlerts, ReportTab::StaffPerformance};
    if (agency) tabs.push_back(ReportTab::Agency);
    tabs.push_back(ReportTab::BalanceSheet);
    if (role == "Admin") tabs.push_back(ReportTab::AuditLog);
    return tabs;
}

std::string report_tab_caption(ReportTab tab) {
    switch (tab) {
        case ReportTab::Business:
            return "Business Report";
        case ReportTab::ProfitLoss:
            return "Profit & Loss";
        case ReportTab::Sales:
            return "Sales Report";
        case ReportTab::InventoryValuation:
            return "Inventory Valuation";
        case ReportTab::DayCashup:
            return "Day / Cash-up";
        case ReportTab::MobileMoney:
            return "Mobile Money";
        case ReportTab::StockAlerts:
            return "Stock Alerts";
        case ReportTab::StaffPerformance:
            return "Staff Performance";
        case ReportTab::Agency:
            return "Agency Report";
        case ReportTab::BalanceSheet:
            return "Balance Sheet";
        case ReportTab::AuditLog:
            return "Audit Log";
    }
    return {};
}

}  // namespace duvarin::ui
