/*
 * Builds a large shop database once, then gives each benchmark process a copy of its own to
 * change. open_big_shop fills a file under a temporary name, renames it when complete, copies it
 * and points the store at the copy. start_day_with_sales then works on whichever copy is open, so
 * it must come after that call. Copies are remembered by size for the life of the process and
 * deleted at exit, while the pristine file stays for later runs.
 */
#include "bench/bench_shop.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/paths.h"
#include "core/store/schema.h"
#include "core/store/transaction.h"

namespace duvarin::bench {

namespace {

namespace fs = std::filesystem;

// Needs a freshly created database: the sale lines below assume that product ids run from 1 to the
// product count without gaps.
void fill(const ShopSize& size) {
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
        // One batch for each product, holding the same quantity as its stock figure, with expiry
        // dates spread over 365 days.
        ex("INSERT INTO product_batches(product_id, batch_no, expiry_date, qty_received, "
           "qty_remaining, cost_price, received_date) SELECT id, 'B' || id, "
           "date('2027-01-01', '+' || (id % 365) || ' days'), 1e9, 1e9, cost_price, '2026-01-01' "
           "FROM products");
        // Three years of sales from December 2023 (none today, so a day starts empty).
        const int sales = size.sale_lines / 5;
        // The count is bound twice, as the row limit and as the divisor that spreads the dates.
        // With 200,000 sales, number 100,000 falls 547 days after the first date. That is about
        // 183 sales a day, so the reference's number, which wraps at 1,000, does not repeat within
        // a day.
        ex("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
           "INSERT INTO sales(sale_ref, sale_date, subtotal, total, paid_amount, payment_method, "
           "served_by) SELECT 'S' || strftime('%Y%m%d', d) || '-' || printf('%03d', i % 1000), d, "
           "5000, 5000, 5000, CASE i % 4 WHEN 0 THEN 'Cash' WHEN 1 THEN 'Mobile Money' "
           "WHEN 2 THEN 'Card' ELSE 'Credit / Account' END, 'cashier' "
           "FROM (SELECT i, date('2023-12-01', '+' || (i * 1095 / ?) || ' days') AS d FROM n)",
           {sales, sales});
        // Each sale takes five consecutive products, wrapping at the end of the list: with 100,000
        // products, sale 1 gets ids 6 to 10 and sale 20,000 gets 1 to 5. Five lines of 1,000 add
        // up to the 5,000 stored as the sale's total.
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
    // Gathers the statistics SQLite's query planner uses, so it has to follow the inserts.
    ex("ANALYZE");
    // Everything in the main file, so a copy of it alone is the whole shop.
    q("PRAGMA wal_checkpoint(TRUNCATE)");
}

// Copies the file and waits until the copy is on disk, so writing it back never competes
// with what is measured next.
void copy_to_disk(const fs::path& from, const fs::path& to) {
    // The copy fails if the target exists, and a log left from an earlier database of that name
    // must not be paired with the new file. Removing a file that is not there is no error.
    for (const char* tail : {"", "-wal", "-shm"}) fs::remove(to.string() + tail);
    fs::copy_file(from, to);
    const int fd = ::open(to.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) throw std::runtime_error("cannot write " + to.string());
    ::close(fd);
}

}  // namespace

fs::path open_big_shop(const ShopSize& size) {
    static std::map<std::pair<int, int>, fs::path> copies;  // this program's, by size
    const auto dir = fs::temp_directory_path() / "duvarin-bench";
    fs::create_directories(dir);
    testing_hooks::set_data_dir(dir);
    const std::string name =
        "shop-" + std::to_string(size.products) + "-" + std::to_string(size.sale_lines);
    // A reference into the map, so the assignment below records the path. It is empty on the first
    // call for a size; later calls reuse the same copy, with whatever has been written to it
    // since.
    fs::path& copy = copies[{size.products, size.sale_lines}];
    if (copy.empty()) {
        const fs::path pristine = dir / (name + "-v5.db");
        if (!fs::exists(pristine)) {
            // The final name appears only through the rename, after filling has succeeded. An
            // interrupted build therefore leaves just this file, which the next attempt deletes
            // before starting again.
            const fs::path building = dir / (name + "-building.db");
            for (const char* tail : {"", "-wal", "-shm"}) fs::remove(building.string() + tail);
            testing_hooks::set_db_path(building);
            init_db();
            fill(size);
            testing_hooks::set_db_path(dir / "none.db");  // lets go of the file
            fs::rename(building, pristine);
            for (const char* tail : {"-wal", "-shm"}) fs::remove(building.string() + tail);
        }
        // The process id keeps benchmark programs running at the same time on separate files.
        copy = dir / (name + "-run-" + std::to_string(::getpid()) + ".db");
        copy_to_disk(pristine, copy);
        // A static initialiser runs once, so the exit handler is registered once however many
        // sizes are opened. It is registered after the map is constructed, and so runs before the
        // map is destroyed.
        static const bool cleaned = [] {
            std::atexit([] {
                for (const auto& [_, path] : copies)
                    for (const char* tail : {"", "-wal", "-shm"}) fs::remove(path.string() + tail);
            });
            return true;
        }();
        (void)cleaned;
    }
    // Done on every call, so a program that goes back to an earlier size gets that size's copy
    // again.
    testing_hooks::set_db_path(copy);
    init_db();
    return copy;
}

void start_day_with_sales(int sales) {
    const std::string today = clock::today();
    const std::string prefix = "S" + clock::format(clock::local_now(), "%Y%m%d");
    in_transaction([&] {
        // Lots go before lines and lines before sales, because each statement finds its rows
        // through the table deleted after it.
        ex("DELETE FROM sale_item_lots WHERE sale_item_id IN (SELECT si.id FROM sale_items si "
           "JOIN sales s ON s.id = si.sale_id WHERE s.sale_date = ?)",
           {today});
        ex("DELETE FROM sale_items WHERE sale_id IN (SELECT id FROM sales WHERE sale_date = ?)",
           {today});
        ex("DELETE FROM sales WHERE sale_date = ?", {today});
        ex("DELETE FROM stock_adjustments WHERE adj_date = ? AND adj_type = 'Sale'", {today});
        ex("DELETE FROM day_counters WHERE prefix = ?", {prefix});
        // Leaves only the transaction's function: the deletions stand, the checkpoint below still
        // runs, and the day is empty.
        if (sales <= 0) return;
        // References count up from 001 under today's prefix, so the seventh sale on 30 June 2026
        // is S20260630-007.
        ex("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
           "INSERT INTO sales(sale_ref, sale_date, subtotal, total, paid_amount, payment_method, "
           "served_by, created_at) SELECT ? || '-' || printf('%03d', i), ?, 5000, 5000, 5000, "
           "'Cash', 'cashier', ? FROM n",
           {sales, prefix, today, today + "T09:00:00"});
        // The shop's size is not passed in, so the highest product id stands in for the product
        // count.
        ex("INSERT INTO sale_items(sale_id, product_id, product_name, unit, qty, unit_price, "
           "line_total) SELECT s.id, 1 + (s.id * 5 + k.k) % (SELECT MAX(id) FROM products), "
           "'Product', 'pcs', 1, 1000, 1000 FROM sales s, (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL "
           "SELECT 3 UNION ALL SELECT 4) k WHERE s.sale_date = ?",
           {today});
        ex("INSERT INTO stock_adjustments(product_id, product_name, adj_date, adj_type, qty, "
           "notes, created_at) SELECT si.product_id, 'Product', s.sale_date, 'Sale', -si.qty, "
           "'Sale ' || s.sale_ref, s.created_at FROM sale_items si JOIN sales s "
           "ON s.id = si.sale_id WHERE s.sale_date = ?",
           {today});
    });
    // The setup's pages go to the main file now, not during what is measured next.
    q("PRAGMA wal_checkpoint(TRUNCATE)");
}

}  // namespace duvarin::bench
