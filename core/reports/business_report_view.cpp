/*
 * Fills the whole view for one range of days under a single ReadSnapshot, opened before the first
 * read so the report's figures and the chart's points agree.
 */
#include "core/reports/business_report_view.h"

#include "core/store/clock.h"
#include "core/store/profile.h"
#include "core/store/transaction.h"

namespace duvarin {

BusinessReportView business_report_view(const std::string& start, const std::string& end) {
    ReadSnapshot snapshot;
    BusinessReportView v;
    v.start = start;
    v.end = end;
    v.report = period_report(start, end);
    v.chart = sales_chart(start, end);
    v.heading = report_heading();
    v.business_type = business_type();
    v.today = clock::today();
    return v;
}

}  // namespace duvarin
