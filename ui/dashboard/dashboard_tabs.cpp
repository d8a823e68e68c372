#include "ui/dashboard/dashboard_tabs.h"

namespace duvarin::ui {

std::vector<DashboardTab> dashboard_tabs() {
    return {DashboardTab::Overview, DashboardTab::Reports, DashboardTab::Taxes};
}

std::string dashboard_tab_caption(DashboardTab tab) {
    switch (tab) {
        case DashboardTab::Overview:
            return "Overview";
        case DashboardTab::Reports:
            return "Reports";
        case DashboardTab::Taxes:
            return "Taxes";
    }
    return {};
}

}  // namespace duvarin::ui
