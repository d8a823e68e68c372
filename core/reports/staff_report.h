#pragma once
// The Staff Performance tab's read: each person's sales over the typed days, with the
// currency its amounts are shown in.
#include <string>

#include "core/reports/staff_performance.h"

namespace duvarin {

struct StaffReport {
    std::string currency;
    std::string start, end;  // the days read, blanks trimmed
    StaffPerformance performance;
};

// staff_performance over the trimmed days, read as one snapshot.
StaffReport staff_report(const std::string& from, const std::string& to);

}  // namespace duvarin
