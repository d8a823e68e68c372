#pragma once
// Everything the Business Report tab shows for a range of days, read in one call and as
// one snapshot: the period report, the chart's points and what the text is headed with.
#include <string>

#include "core/reports/period_report.h"
#include "core/reports/sales_chart.h"

namespace duvarin {

struct BusinessReportView {
    std::string start, end;  // the range read, as given
    PeriodReport report;
    SalesChart chart;
    ReportHeading heading;
    std::string business_type;  // names the top items' block
    std::string today;          // for the period label
};

BusinessReportView business_report_view(const std::string& start, const std::string& end);

}  // namespace duvarin
