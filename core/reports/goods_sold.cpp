/*
 * Works out the cost of goods sold from stock movements of type Sale, valued at the cost price
 * each product has now.
 */
#include "reports/goods_sold.h"

#include <cmath>

#include "store/db.h"

namespace duvarin {

// Sale completion writes "Sale {sale reference}" on each of its movements.
const char* const NOT_A_VOIDED_SALE_MOVEMENT =
    "NOT EXISTS (SELECT 1 FROM sales s WHERE s.voided = 1 AND sa.notes LIKE 'Sale %' "
    "AND s.sale_ref = substr(sa.notes, 6))";

double goods_sold_cost(const std::optional<DayRange>& range) {
    std::string sql =
        "SELECT COALESCE(SUM(sa.qty * p.cost_price), 0) AS c FROM stock_adjustments sa "
        "JOIN products p ON p.id = sa.product_id WHERE sa.adj_type = 'Sale' AND ";
    // "Sale " is five characters long, so the condition's substr from position 6 yields the sale
    // reference.
    sql += NOT_A_VOIDED_SALE_MOVEMENT;
    Params params;
    if (range) {
        sql += " AND sa.adj_date BETWEEN ? AND ?";
        params = {range->from, range->to};
    }
    return std::fabs(q1(sql, params)->real("c"));
}

}  // namespace duvarin
