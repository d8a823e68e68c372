#pragma once
// Which pages a role may open, in the sidebar's order. The first entry is the page that
// opens after sign-in and after a PIN switch.
#include <QString>
#include <string>
#include <vector>

#include "ui/shell/pages.h"

namespace duvarin::ui {

struct NavItem {
    QString caption;
    Page page;
};

std::vector<NavItem> nav_items(const std::string& role, bool agency_business);

}  // namespace duvarin::ui
