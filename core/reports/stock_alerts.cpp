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
    // Each product's last day sold is kept with its running totals (sale_totals.h).
    return q("SELECT p.id, p.name, p.stock_qty, p.selling_price, t.last_day AS last_sold "
             "FROM products p LEFT JOIN product_totals t ON t.product_id = p.id "
             "WHERE p.active = 1 AND p.stock_qty > 0 AND (t.last_day IS NULL OR t.last_day < ?) "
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
