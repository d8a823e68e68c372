#include "reports/agency_report_tab.h"

namespace duvarin::ui {

AgencyReportTab::AgencyReportTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "agencyReportTab", parent) {}

}  // namespace duvarin::ui
