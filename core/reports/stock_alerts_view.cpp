/*
 * Gathers expiring, reorder and dead-stock rows into one view, reading the feature switch and all
 * three lists under a single snapshot.
 */
#include "core/reports/stock_alerts_view.h"

#include "core/inventory/lots.h"
#include "core/reports/stock_alerts.h"
#include "core/store/profile.h"
#include "core/store/transaction.h"

namespace duvarin {

StockAlertsView stock_alerts_view() {
    // Must be declared before the first read: a sale landing between two lists could otherwise
    // show in one of them only.
    ReadSnapshot same_moment;
    StockAlertsView v;
    v.expiry_feature = features().expiry;
    if (v.expiry_feature)
        for (const Row& r : expiring_soon(30)) {
            const std::string date = r.text("expiry_date");
            // Filled by position, so the order of AlertRow's fields matters; the 0 stands for
            // reorder_level.
            v.expiring.push_back({r.text("name"), r.text("unit"), r.real("qty"), date, 0,
                                  r.text("batch_no"), lot_status(lot_days_left(date))});
        }
    for (const Row& r : reorder_list())
        v.reorder.push_back(
            {r.text("name"), r.text("unit"), r.real("stock_qty"), {}, r.real("reorder_level")});
    Rows dead = dead_stock(60);
    auto rows = std::make_shared<std::vector<AlertRow>>();
    rows->reserve(dead.size());
    for (const Row& r : dead)
        rows->push_back({r.text("name"), {}, r.real("stock_qty"), r.text("last_sold")});
    v.dead = std::move(rows);
    return v;
}

}  // namespace duvarin
