#include "ui/reports/reports_notebook.h"

#include <QTabWidget>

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
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

ReportsNotebook::ReportsNotebook(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "reportsNotebook", parent) {
    reload();
}

ReportsShape ReportsNotebook::load() {
    return load_reports_shape();
}

void ReportsNotebook::show_view(const ReportsShape& shape) {
    const std::string role = ctx_.session.user ? ctx_.session.user->role : "";
    QTabWidget* tabs = sub_tabs(this, "reportTabs");
    for (ReportTab tab : report_tabs(shape.agency, role)) {
        QWidget* w = nullptr;
        switch (tab) {
            case ReportTab::Business:
                w = new BusinessReportTab(ctx_, tabs);
                break;
            case ReportTab::ProfitLoss:
                w = new ProfitLossTab(ctx_, tabs);
                break;
            case ReportTab::Sales:
                w = new SalesReportTab(ctx_, tabs);
                break;
            case ReportTab::InventoryValuation:
                w = new InventoryValuationTab(ctx_, tabs);
                break;
            case ReportTab::DayCashup:
                w = new DayCashupTab(ctx_, tabs);
                break;
            case ReportTab::MobileMoney:
                w = new MobileMoneyTab(ctx_, tabs);
                break;
            case ReportTab::StockAlerts:
                w = new StockAlertsTab(ctx_, tabs);
                break;
            case ReportTab::StaffPerformance:
                w = new StaffPerformanceTab(ctx_, tabs);
                break;
            case ReportTab::Agency:
                w = new AgencyReportTab(ctx_, tabs);
                break;
            case ReportTab::BalanceSheet:
                w = new BalanceSheetTab(ctx_, tabs);
                break;
            case ReportTab::AuditLog:
                w = new AuditLogTab(ctx_, tabs);
                break;
        }
        add_sub_tab(tabs, w, QString::fromStdString(report_tab_caption(tab)));
    }
    // The end-of-day reminder asked for the cash-up, once.
    if (ctx_.session.open_cashup_tab) {
        ctx_.session.open_cashup_tab = false;
        tabs->setCurrentIndex(sub_tab_index(tabs, QString::fromStdString(
                                                      report_tab_caption(ReportTab::DayCashup))));
    }
}

}  // namespace duvarin::ui
