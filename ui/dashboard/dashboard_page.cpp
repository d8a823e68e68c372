#include "dashboard/dashboard_page.h"

#include <QTabWidget>

#include "dashboard/dashboard_tabs.h"
#include "dashboard/overview_tab.h"
#include "reports/reports_notebook.h"
#include "taxes/taxes_tab.h"
#include "widgets/header.h"
#include "widgets/sub_tabs.h"

namespace duvarin::ui {

DashboardPage::DashboardPage(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "dashboardPage", parent) {
    header(this, "📊  Dashboard");
    QTabWidget* tabs = sub_tabs(this, "dashboardTabs");
    for (DashboardTab tab : dashboard_tabs()) {
        QWidget* w = nullptr;
        switch (tab) {
            case DashboardTab::Overview:
                w = new OverviewTab(ctx_, tabs);
                break;
            case DashboardTab::Reports:
                w = new ReportsNotebook(ctx_, tabs);
                break;
            case DashboardTab::Taxes:
                w = new TaxesTab(ctx_, tabs);
                break;
        }
        add_sub_tab(tabs, w, QString::fromStdString(dashboard_tab_caption(tab)));
    }
}

}  // namespace duvarin::ui
