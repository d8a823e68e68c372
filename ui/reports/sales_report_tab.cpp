#include "reports/sales_report_tab.h"

namespace duvarin::ui {

SalesReportTab::SalesReportTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "salesReportTab", parent) {}

}  // namespace duvarin::ui
