#include "ui/shell/navigation.h"

#include "core/store/role.h"

namespace duvarin::ui {

std::vector<NavItem> nav_items(const std::string& role, bool agency_business) {
    const auto r = parse_role(role);
    const bool admin = is_admin(r);
    const bool manager = is_manager(r);
    std::vector<NavItem> items;
    if (agency_business) items.push_back({page_caption(Page::Agency), Page::Agency});
    if (manager) items.push_back({page_caption(Page::Dashboard), Page::Dashboard});
    items.push_back({page_caption(Page::PointOfSale), Page::PointOfSale});
    if (manager) items.push_back({page_caption(Page::Inventory), Page::Inventory});
    if (admin) {
        items.push_back({page_caption(Page::Users), Page::Users});
        items.push_back({page_caption(Page::Settings), Page::Settings});
    }
    return items;
}

}  // namespace duvarin::ui
