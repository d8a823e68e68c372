#pragma once
// What the agency page shows, read in one call: the day's figures with every active
// account, and the day's transactions.
#include <string>

#include "agency/float_day.h"
#include "store/clock.h"
#include "store/value.h"

namespace duvarin {

struct FloatPageView {
    FloatSummary summary;
    Rows today;  // float_txns rows of the day, newest first, at most 200
};

FloatPageView float_page_view(const std::string& day = clock::today());

}  // namespace duvarin
