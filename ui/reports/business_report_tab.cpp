#include "reports/business_report_tab.h"

namespace duvarin::ui {

BusinessReportTab::BusinessReportTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "businessReportTab", parent) {}

}  // namespace duvarin::ui
