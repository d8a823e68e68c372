#include "core/reports/stock_alerts.h"

#include "core/store/clock.h"
#include "core/store/db.h"

namespace duvarin {

namespace {
long long whole_days(const Value& days, long long fallback) {
    auto n = days.as_number();
    return n ? static_cast<long long>(*n) : fallback;
}

// today shifted by a number of days, "YYYY-MM-DD"
std::string shifted_today(long long days) {
    return q1("SELECT date(?, ? || ' days') AS d", {clock::today(), days})->text("d");
}
}  // namespace

Rows expiring_soon(const Value& days) {
    // Lots through the partial index of lots on the shelf, products through that of active
    // products: both read only the dates up to the cut-off, whatever the catalogue's size.
    const std::string cut_off = shifted_today(whole_days(days, 30));
    return q("SELECT name, batch_no, expiry_date, qty, unit, expiry_date < ? AS expired FROM ("
             "SELECT p.name, NULLIF(b.batch_no, '') AS batch_no, b.expiry_date, "
             "b.qty_remaining AS qty, p.unit, b.id AS lot "
             "FROM product_batches b JOIN products p ON p.id = b.product_id "
             "WHERE b.qty_remaining > 0 AND b.expiry_date <> '' AND b.expiry_date <= ? "
             "AND p.active = 1 "
             "UNION ALL "
             "SELECT p.name, NULL, p.expiry_date, p.stock_qty, p.unit, NULL FROM products p "
             "WHERE p.active = 1 AND p.expiry_date <> '' AND p.expiry_date <= ? "
             "AND p.stock_qty > 0 AND NOT EXISTS (SELECT 1 FROM product_batches b "
             "WHERE b.product_id = p.id AND b.qty_remaining > 0)) "
             "ORDER BY expiry_date, name, lot",
             {clock::today(), cut_off, cut_off});
}

Rows dead_stock(const Value& days) {
    // The last sale days of all products in one grouped pass over the sale lines: a
    // lookup per product costs about twice as long on a million lines.
    return q("WITH last AS (SELECT si.product_id AS pid, MAX(s.sale_date) AS day "
             "FROM sale_items si JOIN sales s ON s.id = si.sale_id WHERE s.voided = 0 "
             "GROUP BY si.product_id) "
             "SELECT p.id, p.name, p.stock_qty, p.selling_price, last.day AS last_sold "
             "FROM products p LEFT JOIN last ON last.pid = p.id "
             "WHERE p.active = 1 AND p.stock_qty > 0 AND (last.day IS NULL OR last.day < ?) "
             "ORDER BY last_sold IS NOT NULL, last_sold",
             {shifted_today(-whole_days(days, 60))});
}

Rows reorder_list() {
    return q("SELECT name, stock_qty, reorder_level, unit FROM products "
             "WHERE active = 1 AND COALESCE(kind, 'Product') <> 'Service' "
             "AND stock_qty <= reorder_level "
             "ORDER BY CASE WHEN COALESCE(reorder_level, 0) = 0 THEN 0 ELSE 1 END, "
             "CASE WHEN COALESCE(reorder_level, 0) = 0 THEN 0 ELSE stock_qty * 1.0 / reorder_level END, "
             "name");
}

}  // namespace duvarin
