#pragma once
// The Mobile Money tab's read: the mobile-money sales of a range with the currency they
// are shown in.
#include <string>

#include "core/reports/day_close.h"

namespace duvarin {

struct MomoList {
    std::string currency;
    MomoReport report;
};

// momo_report over the trimmed days.
MomoList momo_list(const std::string& from, const std::string& to);

}  // namespace duvarin
