/*
 * Sums up the rows of `returns`, over the whole history or between two return dates, and builds a
 * subquery that reads a column of the sale behind each return.
 */
#include "core/sales/returns_in_range.h"

#include "core/store/db.h"
#include "core/store/payment_method.h"

namespace duvarin {

ReturnedFigures returns_in_range(const std::optional<DayRange>& range) {
    std::string sql =
        "SELECT COUNT(*) AS n, TOTAL(total) AS t, TOTAL(vat) AS v, "
        "TOTAL(CASE WHEN refund_method = ? THEN refund END) AS cash FROM returns";
    Params params = {label_of(PaymentMethod::Cash)};
    if (range) {
        sql += " WHERE return_date BETWEEN ? AND ?";
        params.push_back(range->from);
        params.push_back(range->to);
    }
    auto r = q1(sql, params);
    // An aggregate without GROUP BY gives one row even over no returns, and TOTAL then gives 0.0,
    // not NULL.
    return {static_cast<int>(r->integer("n")), r->real("t"), r->real("v"), r->real("cash")};
}

std::string of_returned_sale(std::string_view expr) {
    // A subquery of its own: `returns` has a served_by column too.
    return "(SELECT " + std::string(expr) + " FROM sales WHERE sales.id = r.sale_id)";
}

}  // namespace duvarin
