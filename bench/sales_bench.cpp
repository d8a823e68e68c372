// Sale completion and product search on a shop with 100,000 products and 1,000,000 past
// sale lines. Run: bench/run sales_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>

#include "bench/bench_shop.h"
#include "core/sales/cart_line.h"
#include "core/sales/products.h"
#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/store/clock.h"
#include "core/store/db.h"

namespace duvarin::bench {
namespace {

constexpr int kProducts = 100'000;

Cart random_cart(std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(1, kProducts);
    Cart cart;
    for (int i = 0; i < 10; ++i)
        cart.push_back(make_product_line(pick(rng), "Product", "pcs", 1, 1000, i % 2 == 0));
    return cart;
}

// Cash, enough for any ten-line cart.
SaleDetails bench_details() {
    SaleDetails d;
    d.paid = 20000;
    d.served_by = "bench";
    return d;
}

// A ten-line cash sale on a day that already has state.range(0) sales.
void BM_CompleteSale(benchmark::State& state) {
    open_big_shop();
    start_day_with_sales(static_cast<int>(state.range(0)));
    std::mt19937 rng(42);
    const SaleDetails d = bench_details();
    complete_sale(random_cart(rng), d);  // the day's first counted sale reads the day once
    for (auto _ : state) {
        state.PauseTiming();
        Cart cart = random_cart(rng);
        state.ResumeTiming();
        benchmark::DoNotOptimize(complete_sale(cart, d));
    }
    state.counters["day_sales"] = static_cast<double>(
        q1("SELECT COUNT(*) AS n FROM sales WHERE sale_date = ?", {clock::today()})->integer("n"));
}
BENCHMARK(BM_CompleteSale)
    ->ArgName("earlier_sales")
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// The rows a ten-line sale writes, with bare prepared statements in one transaction, as
// durable as the store makes them: the floor no program can go below.
void BM_BareSaleFloor(benchmark::State& state) {
    open_big_shop();
    start_day_with_sales(0);
    // The store's own connection: the same settings, the same warm page cache.
    sqlite3* db = detail::thread_connection().handle();
    auto prep = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* counter = prep(
        "INSERT INTO day_counters(prefix, last) VALUES('SBARE', 1) "
        "ON CONFLICT(prefix) DO UPDATE SET last = last + 1");
    sqlite3_stmt* sale = prep(
        "INSERT INTO sales(sale_ref, sale_date, subtotal, total, paid_amount, payment_method) "
        "VALUES('SBARE', '2026-12-15', 10000, 10000, 20000, 'Cash')");
    sqlite3_stmt* batch = prep(
        "UPDATE product_batches SET qty_remaining = qty_remaining - 1 WHERE id = "
        "(SELECT id FROM product_batches WHERE product_id=? AND qty_remaining > 0 "
        "ORDER BY expiry_date, id LIMIT 1) RETURNING id");
    sqlite3_stmt* stock = prep("UPDATE products SET stock_qty = stock_qty - 1 WHERE id=?");
    sqlite3_stmt* move = prep(
        "INSERT INTO stock_adjustments(product_id, adj_date, adj_type, qty, notes) "
        "VALUES(?, '2026-12-15', 'Sale', -1, 'Sale SBARE')");
    sqlite3_stmt* item = prep(
        "INSERT INTO sale_items(sale_id, product_id, product_name, qty, unit_price, line_total) "
        "VALUES(?, ?, 'Product', 1, 1000, 1000)");
    sqlite3_stmt* lot = prep("INSERT INTO sale_item_lots(sale_item_id, batch_id, qty) VALUES(?, ?, 1)");
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> pick(1, kProducts);
    auto run = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        run(counter);
        run(sale);
        sqlite3_int64 sale_id = sqlite3_last_insert_rowid(db);
        for (int i = 0; i < 10; ++i) {
            int p = pick(rng);
            sqlite3_bind_int(batch, 1, p);
            sqlite3_step(batch);
            sqlite3_int64 batch_id = sqlite3_column_int64(batch, 0);
            sqlite3_reset(batch);
            for (sqlite3_stmt* s : {stock, move}) {
                sqlite3_bind_int(s, 1, p);
                run(s);
            }
            sqlite3_bind_int64(item, 1, sale_id);
            sqlite3_bind_int(item, 2, p);
            run(item);
            sqlite3_bind_int64(lot, 1, sqlite3_last_insert_rowid(db));
            sqlite3_bind_int64(lot, 2, batch_id);
            run(lot);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    for (sqlite3_stmt* s : {counter, sale, batch, stock, move, item, lot}) sqlite3_finalize(s);
}
BENCHMARK(BM_BareSaleFloor)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// A receipt scanned at the returns screen: the sale with its lines and what each already
// gave back, among a million sale lines.
void BM_FindSaleForReturn(benchmark::State& state) {
    open_big_shop();
    std::vector<std::string> refs;
    for (const Row& r : q("SELECT sale_ref FROM sales ORDER BY random() LIMIT 1000"))
        refs.push_back(r.text("sale_ref"));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(find_sale_for_return(refs[++i % refs.size()]));
}
BENCHMARK(BM_FindSaleForReturn)->Unit(benchmark::kMillisecond);

// One line of a ten-line sale back to stock for cash; the sale itself is made untimed.
void BM_ReturnOneLine(benchmark::State& state) {
    open_big_shop();
    std::mt19937 rng(7);
    const SaleDetails d = bench_details();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string ref = complete_sale(random_cart(rng), d).ref;
        const ReturnableSale sale = *find_sale_for_return(ref);
        ReturnRequest r;
        r.sale_id = sale.sale_id;
        r.lines = {{sale.lines[3].sale_item_id, 1, true}};
        r.reason = "Changed mind";
        r.refund_to = "Cash";
        r.served_by = "bench";
        state.ResumeTiming();
        benchmark::DoNotOptimize(return_sale(r));
    }
}
BENCHMARK(BM_ReturnOneLine)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Search as the cashier types "amoxi": 1, 2, 3 and 5 letters.
void BM_SearchKeystroke(benchmark::State& state) {
    open_big_shop();
    static const ProductSearch search(sellable_products());
    std::string typed = std::string("amoxi").substr(0, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(search.find(typed));
    state.SetLabel("\"" + typed + "\"");
}
BENCHMARK(BM_SearchKeystroke)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_BarcodeLookUp(benchmark::State& state) {
    open_big_shop();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(find_by_code("sku" + std::to_string(++i % kProducts + 1)));
}
BENCHMARK(BM_BarcodeLookUp)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace duvarin::bench

BENCHMARK_MAIN();
