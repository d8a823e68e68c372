#include "dashboard/overview_tab.h"

namespace duvarin::ui {

OverviewTab::OverviewTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "overviewTab", parent) {}

}  // namespace duvarin::ui
