#pragma once
// Cost of goods sold, shared by the period report, the tax figures and the balance sheet.
//
// The "Sale" stock movements valued at each product's current cost price. Movements of a
// sale that was later voided do not count (its stock is back on the shelf), and "Void
// return" movements are never subtracted. Movements of deleted products drop out.
#include <optional>
#include <string>

namespace duvarin {

struct DayRange {
    std::string from;  // "YYYY-MM-DD", inclusive
    std::string to;    // "YYYY-MM-DD", inclusive
};

// Never negative. Without a range: over the whole history.
double goods_sold_cost(const std::optional<DayRange>& range = std::nullopt);

// The SQL condition (on a stock_adjustments row aliased `sa`) that leaves out the
// movements of voided sales, for queries that need it inside a larger statement.
extern const char* const NOT_A_VOIDED_SALE_MOVEMENT;

}  // namespace duvarin
