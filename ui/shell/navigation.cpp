/*
 * Pairs each page the role may see with its caption, keeping the order visible_pages gives.
 */
#include "ui/shell/navigation.h"

#include "core/store/role.h"

namespace duvarin::ui {

std::vector<NavItem> nav_items(const std::string& role, bool agency_business) {
    std::vector<NavItem> items;
    for (Page page : visible_pages({parse_role(role), agency_business}))
        items.push_back({page_caption(page), page});
    return items;
}

}  // namespace duvarin::ui
