/*
 * Maps each dashboard tab id to its caption and the function that builds it, in one table that the
 * lookups below read. The builders hand each tab the page's context and, where needed, a callback
 * from the host.
 */
#include "ui/dashboard/dashboard_tabs.h"

#include "ui/dashboard/overview_tab.h"
#include "ui/reports/reports_notebook.h"
#include "ui/taxes/taxes_tab.h"

namespace duvarin::ui {

namespace {

// The dashboard page casts this tab's widget to OverviewTab, so the builder must return that type
// itself and not a wrapper.
QWidget* overview(const DashboardHost& host, QWidget* parent) {
    return new OverviewTab(host.ctx, parent, host.on_backup_days);
}

QWidget* reports(const DashboardHost& host, QWidget* parent) {
    return new ReportsNotebook(host.ctx, parent);
}

QWidget* taxes(const DashboardHost& host, QWidget* parent) {
    auto* tab = new TaxesTab(host.ctx, parent);
    QObject::connect(tab, &TaxesTab::country_loaded, tab, host.on_country_loaded);
    return tab;
}

const DashboardTabEntry kDashboardTabs[] = {
    {DashboardTab::Overview, "Overview", nullptr, overview},
    {DashboardTab::Reports, "Reports", nullptr, reports},
    {DashboardTab::Taxes, "Taxes", nullptr, taxes},
};

}  // namespace

const DashboardTabEntry& dashboard_tab(DashboardTab tab) {
    return entry_of(kDashboardTabs, tab);
}

std::vector<DashboardTab> dashboard_tabs() {
    return shown_ids(kDashboardTabs, Always{});
}

std::string dashboard_tab_caption(DashboardTab tab) {
    return caption_of(dashboard_tab(tab));
}

}  // namespace duvarin::ui
