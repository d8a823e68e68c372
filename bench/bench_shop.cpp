#include "bench/bench_shop.h"

#include <string>

#include "core/store/db.h"
#include "core/store/paths.h"
#include "core/store/schema.h"
#include "core/store/transaction.h"

namespace duvarin::bench {

std::filesystem::path open_big_shop(const ShopSize& size) {
    auto dir = std::filesystem::temp_directory_path() / "duvarin-bench";
    std::filesystem::create_directories(dir);
    auto db = dir / ("shop-" + std::to_string(size.products) + "-" +
                     std::to_string(size.sale_lines) + "-v2.db");
    testing_hooks::set_data_dir(dir);
    bool fresh = !std::filesystem::exists(db);
    testing_hooks::set_db_path(db);
    init_db();
    if (!fresh) return db;

    in_transaction([&] {
        // Words give the search something realistic to match.
        ex("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
           "INSERT INTO products(name, generic_name, sku, selling_price, cost_price, stock_qty, "
           "unit, kind, category) SELECT 'Product ' || i || ' ' || "
           "CASE i % 7 WHEN 0 THEN 'sugar' WHEN 1 THEN 'soap' WHEN 2 THEN 'amoxicillin' "
           "WHEN 3 THEN 'bread' WHEN 4 THEN 'paracetamol' WHEN 5 THEN 'rice' ELSE 'milk' END, "
           "CASE WHEN i % 3 = 0 THEN 'generic ' || i ELSE '' END, 'SKU' || i, 1000 + i % 500, "
           "600 + i % 300, 1e9, 'pcs', 'Product', 'Aisle ' || (i % 24) FROM n",
           {size.products});
        ex("INSERT INTO product_batches(product_id, batch_no, expiry_date, qty_received, "
           "qty_remaining, cost_price, received_date) SELECT id, 'B' || id, "
           "date('2027-01-01', '+' || (id % 365) || ' days'), 1e9, 1e9, cost_price, '2026-01-01' "
           "FROM products");
        int sales = size.sale_lines / 5;
        ex("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
           "INSERT INTO sales(sale_ref, sale_date, subtotal, total, paid_amount, payment_method, "
           "served_by) SELECT 'S' || strftime('%Y%m%d', d) || '-' || printf('%03d', i % 1000), d, "
           "5000, 5000, 5000, CASE i % 4 WHEN 0 THEN 'Cash' WHEN 1 THEN 'Mobile Money' "
           "WHEN 2 THEN 'Card' ELSE 'Credit / Account' END, 'cashier' "
           "FROM (SELECT i, date('2023-12-01', '+' || (i * 1095 / ?) || ' days') AS d FROM n)",
           {sales, sales});
        ex("INSERT INTO sale_items(sale_id, product_id, product_name, unit, qty, unit_price, "
           "line_total) SELECT s.id, 1 + (s.id * 5 + k.k) % ?, 'Product', 'pcs', 1, 1000, 1000 "
           "FROM sales s, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL "
           "SELECT 3 UNION ALL SELECT 4) k",
           {size.products});
        ex("INSERT INTO stock_adjustments(product_id, product_name, adj_date, adj_type, qty, "
           "notes, created_at) SELECT si.product_id, 'Product', s.sale_date, 'Sale', -si.qty, "
           "'Sale ' || s.sale_ref, s.sale_date || 'T12:00:00' FROM sale_items si "
           "JOIN sales s ON s.id = si.sale_id");
    });
    ex("ANALYZE");
    return db;
}

}  // namespace duvarin::bench
