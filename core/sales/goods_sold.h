#pragma once
// Cost of goods sold, shared by the period report, the tax figures and the balance sheet.
//
// The "Sale" stock movements less the "Return" ones (goods a customer brought back onto
// the shelf), valued at each product's current cost price, each on its own day. Movements
// of a sale that was later voided do not count (its stock is back on the shelf), and "Void
// return" movements are never subtracted. Goods returned and written off move nothing:
// their cost stays spent. Movements of deleted products drop out.
#include <optional>
#include <string>

namespace duvarin {

struct DayRange {
    std::string from;  // "YYYY-MM-DD", inclusive
    std::string to;    // "YYYY-MM-DD", inclusive
};

// Below zero over days when more goods came back than were sold. Without a range: over
// the whole history.
double goods_sold_cost(const std::optional<DayRange>& range = std::nullopt);

// The SQL condition (on a stock_adjustments row aliased `sa`) that leaves out the
// movements of voided sales, for queries that need it inside a larger statement.
extern const char* const NOT_A_VOIDED_SALE_MOVEMENT;

}  // namespace duvarin
