#pragma once
// The tabs of the dashboard, in order, with their captions.
#include <string>
#include <vector>

namespace duvarin::ui {

enum class DashboardTab { Overview, Reports, Taxes };
std::vector<DashboardTab> dashboard_tabs();
std::string dashboard_tab_caption(DashboardTab tab);

}  // namespace duvarin::ui
