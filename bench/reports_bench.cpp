// Period report over a month and a year, the Z report and the Day / Cash-up read of a busy
// day, on a shop with 100,000 products and 1,000,000 sale lines over three years. The reads
// of the running totals also run on a shop of 100,000 lines ("lines:100000"), to show how
// little they grow with the history. Run: bench/run reports_bench
#include <benchmark/benchmark.h>

#include "bench/bench_shop.h"
#include "core/reports/business_report_view.h"
#include "core/reports/day_close.h"
#include "core/reports/inventory_valuation.h"
#include "core/reports/day_view.h"
#include "core/reports/period_report.h"
#include "core/reports/profit_loss.h"
#include "core/reports/sales_chart.h"
#include "core/reports/sales_list.h"
#include "core/reports/stock_alerts.h"
#include "core/reports/dashboard_overview.h"
#include "core/reports/staff_performance.h"
#include "core/sales/products.h"
#include "core/store/db.h"
#include "core/tax/tax_figures.h"

namespace duvarin::bench {
namespace {

void BM_PeriodReportMonth(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(period_report("2026-06-01", "2026-06-30"));
}
BENCHMARK(BM_PeriodReportMonth)->Unit(benchmark::kMillisecond);

// The shop with state.range(0) sale lines.
void open_lines(const benchmark::State& state) {
    open_big_shop({100'000, static_cast<int>(state.range(0))});
}

#define BY_HISTORY(name) \
    BENCHMARK(name)->ArgName("lines")->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)

void BM_PeriodReportYear(benchmark::State& state) {
    open_lines(state);
    for (auto _ : state) benchmark::DoNotOptimize(period_report("2026-01-01", "2026-12-31"));
}
BY_HISTORY(BM_PeriodReportYear);

// The Profit & Loss tab's read: the whole history.
void BM_ProfitLossAllTime(benchmark::State& state) {
    open_lines(state);
    for (auto _ : state) benchmark::DoNotOptimize(profit_loss_view());
}
BY_HISTORY(BM_ProfitLossAllTime);

// The tax figures of all time and of a year.
void BM_TaxFiguresAllTime(benchmark::State& state) {
    open_lines(state);
    for (auto _ : state) benchmark::DoNotOptimize(tax_figures("", ""));
}
BY_HISTORY(BM_TaxFiguresAllTime);

void BM_TaxFiguresYear(benchmark::State& state) {
    open_lines(state);
    for (auto _ : state) benchmark::DoNotOptimize(tax_figures("2026-01-01", "2026-12-31"));
}
BY_HISTORY(BM_TaxFiguresYear);

void BM_StaffPerformanceYear(benchmark::State& state) {
    open_lines(state);
    for (auto _ : state) benchmark::DoNotOptimize(staff_performance("2026-01-01", "2026-12-31"));
}
BY_HISTORY(BM_StaffPerformanceYear);

// The Sell tab's quick buttons: the best sellers of all time.
void BM_TopSellers(benchmark::State& state) {
    open_lines(state);
    for (auto _ : state) benchmark::DoNotOptimize(top_sellers(12));
}
BY_HISTORY(BM_TopSellers);

// The Dashboard's Overview read.
void BM_Overview(benchmark::State& state) {
    open_lines(state);
    for (auto _ : state) benchmark::DoNotOptimize(dashboard_overview());
}
BY_HISTORY(BM_Overview);

// The Business Report chart's points: a year by day, and one day by hour.
void BM_SalesChartYear(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(sales_chart("2026-01-01", "2026-12-31"));
}
BENCHMARK(BM_SalesChartYear)->Unit(benchmark::kMillisecond);

void BM_SalesChartDay(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(sales_chart("2026-06-30", "2026-06-30"));
}
BENCHMARK(BM_SalesChartDay)->Unit(benchmark::kMillisecond);

// The Business Report tab's whole read for a year: report, chart and heading.
void BM_BusinessReportViewYear(benchmark::State& state) {
    open_lines(state);
    for (auto _ : state) benchmark::DoNotOptimize(business_report_view("2026-01-01", "2026-12-31"));
}
BY_HISTORY(BM_BusinessReportViewYear);

// A day with 2,000 sales: the shop's sales are spread ~180 a day, so add a busy one.
void add_busy_day() {
    open_big_shop();
    if (!q1("SELECT 1 FROM sales WHERE sale_date = '2027-01-15' LIMIT 1"))
        ex("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
           "INSERT INTO sales(sale_ref, sale_date, total, discount, payment_method, served_by, voided) "
           "SELECT 'S20270115-' || i, '2027-01-15', 1000 + i, i % 3, "
           "CASE i % 5 WHEN 0 THEN 'Cash' WHEN 1 THEN 'Mobile Money' WHEN 2 THEN 'Card' "
           "WHEN 3 THEN 'Split' ELSE 'Bank Transfer' END, 'cashier' || (i % 4), i % 50 = 0 FROM n");
}

void BM_ZReportBusyDay(benchmark::State& state) {
    add_busy_day();
    for (auto _ : state) benchmark::DoNotOptimize(zreport("2027-01-15"));
}
BENCHMARK(BM_ZReportBusyDay)->Unit(benchmark::kMillisecond);

// The Sales Report of the busiest month (about 5,700 sales).
void BM_SalesListBusyMonth(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(sales_list("2025-12-01", "2025-12-31"));
}
BENCHMARK(BM_SalesListBusyMonth)->Unit(benchmark::kMillisecond);

void BM_InventoryValuation(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(inventory_valuation());
}
BENCHMARK(BM_InventoryValuation)->Unit(benchmark::kMillisecond);

// Every product's last live sale over the million sale lines.
void BM_DeadStock(benchmark::State& state) {
    open_lines(state);
    for (auto _ : state) benchmark::DoNotOptimize(dead_stock(60));
}
BY_HISTORY(BM_DeadStock);
// What the Day / Cash-up tab reads on the screen's thread: the Z report and the live sales.
void BM_DayViewBusyDay(benchmark::State& state) {
    add_busy_day();
    for (auto _ : state) benchmark::DoNotOptimize(load_day_view("2027-01-15"));
}
BENCHMARK(BM_DayViewBusyDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace duvarin::bench

BENCHMARK_MAIN();
