#include "core/sales/goods_sold.h"

#include "core/store/db.h"

namespace duvarin {

// Sale completion writes "Sale {sale reference}" on each of its movements.
// The voided references are gathered once into a set; a correlated look-up per movement
// is twenty times slower over a year of sales.
const char* const NOT_A_VOIDED_SALE_MOVEMENT =
    "NOT (COALESCE(sa.notes, '') LIKE 'Sale %' AND substr(sa.notes, 6) IN "
    "(SELECT sale_ref FROM sales WHERE voided = 1 AND sale_ref IS NOT NULL))";

double goods_sold_cost(const std::optional<DayRange>& range) {
    // Kept per day with every movement, void and cost price change (sale_totals.h).
    std::string sql = "SELECT TOTAL(cost) AS c FROM cost_day_totals";
    Params params;
    if (range) {
        sql += " WHERE day BETWEEN ? AND ?";
        params = {range->from, range->to};
    }
    // Sales take stock out (negative), returns put it back; never "-0" on a quiet day.
    return 0.0 - q1(sql, params)->real("c");
}

}  // namespace duvarin
