// The inventory page's tabs on a shop with 100,000 products and 1,000,000 stock movements:
// each tab built and shown (its one read and its widgets), and the category filter.
// Run: bench/run inventory_screens_bench
#include <QApplication>
#include <QComboBox>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include "bench/bench_shop.h"
#include "bench/bench_host.h"
#include "core/inventory/product_list.h"
#include "ui/inventory/products_tab.h"
#include "ui/inventory/stock_movements_tab.h"
#include "ui/inventory/stock_take_tab.h"
#include "ui/widgets/session.h"

namespace duvarin::bench {
namespace {

struct Host : ScreenHost {
    Host() : ScreenHost("Manager") {}
    // Builds the tab, shows it and lets it paint once.
    template <class Tab>
    Tab* show() {
        auto* tab = new Tab(context(), &window);
        add(tab);
        QCoreApplication::processEvents();
        return tab;
    }
};

template <class Tab>
void BM_TabShown(benchmark::State& state) {
    Host host;
    for (auto _ : state) {
        Tab* tab = host.show<Tab>();
        state.PauseTiming();
        delete tab;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TabShown<ui::ProductsTab>)->Name("ProductsTabShown")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TabShown<ui::StockTakeTab>)->Name("StockTakeTabShown")->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_TabShown<ui::StockMovementsTab>)->Name("StockMovementsTabShown")->Unit(benchmark::kMillisecond)->Iterations(10);

// The Products tab's one read alone: the database's share of building the tab.
void BM_ProductsViewRead(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(load_products_view());
}
BENCHMARK(BM_ProductsViewRead)->Unit(benchmark::kMillisecond)->Iterations(10);

// Choosing a category, then "All" again, with the list repainted each time.
void BM_CategoryFilter(benchmark::State& state) {
    Host host;
    auto* tab = host.show<ui::ProductsTab>();
    auto* filter = tab->findChild<QComboBox*>("productsCategoryFilter");
    if (!filter || filter->count() < 2) {
        state.SkipWithError("no category filter");
        return;
    }
    int at = 0;
    for (auto _ : state) {
        at = at == 0 ? 1 + (at + 1) % (filter->count() - 1) : 0;
        filter->setCurrentIndex(at);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_CategoryFilter)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
}  // namespace duvarin::bench

int main(int argc, char** argv) { return duvarin::bench::run_screen_benchmarks(argc, argv); }
