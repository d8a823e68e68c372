/*
 * Answers yes-or-no questions by probing for a single row, so no table is counted.
 */
#include "core/sales/day_activity.h"

#include "core/store/db.h"

namespace duvarin {

bool has_products() {
    return q1("SELECT 1 FROM products LIMIT 1").has_value();
}

bool has_sales() {
    return q1("SELECT 1 FROM sales LIMIT 1").has_value();
}

bool day_close_pending(std::string_view day) {
    Value d(day);
    // A NULL voided mark counts as not voided.
    if (!q1("SELECT 1 FROM sales WHERE sale_date=? AND COALESCE(voided,0)=0 LIMIT 1", {d}))
        return false;
    return !q1("SELECT 1 FROM cash_ups WHERE business_date=? LIMIT 1", {d});
}

}  // namespace duvarin
