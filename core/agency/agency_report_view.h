#pragma once
// The Agency Report tab's read: the period's float report over the typed days, with the
// currency its amounts are shown in and the days it was read for.
#include <string>

#include "core/agency/agency_report.h"

namespace duvarin {

struct AgencyReportView {
    std::string currency;
    std::string start, end;  // the days read, blanks trimmed: the copy for the owner uses them
    FloatReport report;
};

// float_report over the trimmed days, read as one snapshot.
AgencyReportView agency_report_view(const std::string& from, const std::string& to);

}  // namespace duvarin
