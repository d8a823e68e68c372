#include "reports/staff_performance_tab.h"

namespace duvarin::ui {

StaffPerformanceTab::StaffPerformanceTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "staffPerformanceTab", parent) {}

}  // namespace duvarin::ui
