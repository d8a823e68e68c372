/*
 * Answers every question about pages from one table. visible_pages filters its rows by viewer,
 * while page_caption and build_page go through page_entry to the row of one id.
 */
#include "ui/shell/pages.h"

#include <QString>
#include <QWidget>

#include "ui/agency/agency_page.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/inventory/inventory_page.h"
#include "ui/pos/pos_page.h"
#include "ui/settings/settings_page.h"
#include "ui/users/users_page.h"

namespace duvarin::ui {

namespace {

bool agency(const PageViewer& v) {
    return v.agency_business;
}
bool manager(const PageViewer& v) {
    return is_manager(v.role);
}
bool admin(const PageViewer& v) {
    return is_admin(v.role);
}

// Row order matters, since the first visible page is the one opened after sign-in. With an agency
// business that is Float / Agency whatever the role; without one, a manager starts on Dashboard.
const PageEntry kPages[] = {
    {Page::Agency, "📱  Float / Agency", agency, make_tab<AgencyPage>},
    {Page::Dashboard, "📊  Dashboard", manager, make_tab<DashboardPage>},
    {Page::PointOfSale, "🛒  Point of Sale", nullptr, make_tab<PosPage>},
    {Page::Inventory, "📦  Inventory", manager, make_tab<InventoryPage>},
    {Page::Users, "👥  Users", admin, make_tab<UsersPage>},
    {Page::Settings, "⚙️  Settings", admin, make_tab<SettingsPage>},
};

}  // namespace

const PageEntry& page_entry(Page page) {
    return entry_of(kPages, page);
}

std::vector<Page> visible_pages(const PageViewer& viewer) {
    return shown_ids(kPages, viewer);
}

QString page_caption(Page page) {
    return QString::fromUtf8(page_entry(page).caption);
}

void build_page(const PageContext& ctx, Page page, QWidget* area) {
    page_entry(page).build(ctx, area);
}

}  // namespace duvarin::ui
