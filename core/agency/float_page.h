#pragma once
// What the agency page shows, read in one call: the day's figures with every active
// account, and the day's transactions.
#include <string>

#include "core/agency/float_day.h"
#include "core/store/clock.h"
#include "core/store/value.h"

namespace duvarin {

struct FloatPageView {
    FloatSummary summary;
    Rows today;  // float_txns rows of the day, newest first, at most 200
    std::string currency;  // the business currency, named in the page's money captions
};

FloatPageView float_page_view(const std::string& day = clock::today());

}  // namespace duvarin
