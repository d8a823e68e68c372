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

QString page_caption(Page page) {
    switch (page) {
        case Page::Agency:
            return "📱  Float / Agency";
        case Page::Dashboard:
            return "📊  Dashboard";
        case Page::PointOfSale:
            return "🛒  Point of Sale";
        case Page::Inventory:
            return "📦  Inventory";
        case Page::Users:
            return "👥  Users";
        case Page::Settings:
            return "⚙️  Settings";
    }
    return {};
}

void build_page(const PageContext& ctx, Page page, QWidget* area) {
    switch (page) {
        case Page::Agency:
            new AgencyPage(ctx, area);
            return;
        case Page::Dashboard:
            new DashboardPage(ctx, area);
            return;
        case Page::PointOfSale:
            new PosPage(ctx, area);
            return;
        case Page::Inventory:
            new InventoryPage(ctx, area);
            return;
        case Page::Users:
            new UsersPage(ctx, area);
            return;
        case Page::Settings:
            new SettingsPage(ctx, area);
            return;
    }
}

}  // namespace duvarin::ui
