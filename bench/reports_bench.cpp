// Period report over a month and a year, the Z report and the Day / Cash-up read of a busy
// day, on a shop with 100,000 products and 1,000,000 sale lines over three years.
// Run: bench/run reports_bench
#include <benchmark/benchmark.h>

#include "bench_shop.h"
#include "reports/day_close.h"
#include "reports/day_view.h"
#include "reports/period_report.h"
#include "store/db.h"

namespace duvarin::bench {
namespace {

void BM_PeriodReportMonth(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(period_report("2026-06-01", "2026-06-30"));
}
BENCHMARK(BM_PeriodReportMonth)->Unit(benchmark::kMillisecond);

void BM_PeriodReportYear(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(period_report("2026-01-01", "2026-12-31"));
}
BENCHMARK(BM_PeriodReportYear)->Unit(benchmark::kMillisecond);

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

// What the Day / Cash-up tab reads on the screen's thread: the Z report and the live sales.
void BM_DayViewBusyDay(benchmark::State& state) {
    add_busy_day();
    for (auto _ : state) benchmark::DoNotOptimize(load_day_view("2027-01-15"));
}
BENCHMARK(BM_DayViewBusyDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace duvarin::bench

BENCHMARK_MAIN();
