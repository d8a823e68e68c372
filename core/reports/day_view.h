#pragma once
// What the Day / Cash-up tab shows for one business day, read at one moment.
#include <cstdint>
#include <string>
#include <vector>

#include "core/reports/day_close.h"

namespace duvarin {

// A live sale of the day that may still be voided: none of it was returned.
struct VoidableSale {
    std::int64_t id = 0;
    std::string sale_ref;
    double total = 0;
    std::string payment_method;
    std::string served_by;  // NO_CASHIER when missing, empty or only blanks
};

struct DayView {
    std::string day;
    std::string currency;
    ZReport z;
    std::vector<VoidableSale> sales;  // non-voided and never returned, newest first
};

// Text that is not a date matches no sales: every figure 0, the lists empty.
DayView load_day_view(const std::string& day);

}  // namespace duvarin
