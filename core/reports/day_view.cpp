/*
 * Reads the day's Z report and its voidable sales under one snapshot, so the figures and the list
 * agree; zreport opens its own ReadSnapshot within this one.
 */
#include "core/reports/day_view.h"

#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/transaction.h"

namespace duvarin {

DayView load_day_view(const std::string& day) {
    ReadSnapshot snapshot;
    DayView v;
    v.day = day;
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    v.z = zreport(day);
    // NO_CASHIER is bound first because its placeholder stands in the SELECT list, ahead of the
    // day's in WHERE.
    for (const Row& r : q("SELECT id, sale_ref, total, payment_method, "
                          "CASE WHEN TRIM(COALESCE(served_by, '')) = '' THEN ? "
                          "ELSE served_by END AS served_by FROM sales "
                          "WHERE sale_date = ? AND voided = 0 AND NOT EXISTS "
                          "(SELECT 1 FROM returns r WHERE r.sale_id = sales.id) ORDER BY id DESC",
                          {NO_CASHIER, day}))
        v.sales.push_back({r.integer("id"), r.text("sale_ref"), r.real("total", 0.0),
                           r.text("payment_method"), r.text("served_by")});
    return v;
}

}  // namespace duvarin
