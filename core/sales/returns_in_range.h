#pragma once
// What the returns of a range of days take off the sales. A return counts on its own day,
// never on the day of the sale it gives back, so a closed day's figures never change.
#include <optional>
#include <string>
#include <string_view>

#include "core/sales/goods_sold.h"

namespace duvarin {

struct ReturnedFigures {
    int count = 0;
    double total = 0;         // the value of the goods back: what the sales' figures lose
    double vat = 0;           // the VAT within that value
    double cash_refunds = 0;  // money handed back from the drawer
};

// Without a range: over the whole history.
ReturnedFigures returns_in_range(const std::optional<DayRange>& range = std::nullopt);

// SQL reading `expr` (over the columns of `sales`) from the sale that a `returns` row
// aliased `r` gives back: e.g. the sale's person, whose takings the return lowers.
std::string of_returned_sale(std::string_view expr);

}  // namespace duvarin
