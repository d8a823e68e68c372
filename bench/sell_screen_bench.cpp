// The Sell tab on a shop with 100,000 products and 1,000,000 past sale lines: a keystroke
// in the search entry, adding to a 50-line cart, and completing a sale from the button
// (against complete_sale alone). Run: bench/run sell_screen_bench
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "bench/bench_shop.h"
#include "bench/bench_host.h"
#include "ui/pos/cart_panel.h"
#include "ui/pos/checkout_column.h"
#include "ui/pos/pos_page.h"
#include "ui/pos/product_picker.h"
#include "ui/pos/sell_tab.h"
#include "core/sales/customers.h"
#include "core/sales/debtors.h"
#include "core/sales/invoices.h"
#include "core/sales/sale.h"
#include "core/sales/sell_view.h"
#include "ui/widgets/session.h"

namespace duvarin::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kProducts = 100'000;

// The Point of Sale page as the main window holds it: rebuilt in place after a sale.
struct Till : ScreenHost {
    QWidget* page = nullptr;

    Till() : ScreenHost("Manager") { build(); }
    void build() {
        if (page) {
            page->hide();
            page->setParent(nullptr);
            page->deleteLater();
        }
        page = new ui::PosPage({session, {}, [this] { build(); }}, &window);
        window.layout()->addWidget(page);
    }
    // The shown one: a replaced widget lingers hidden until its deferred deletion.
    template <class T>
    T* find(const char* name) {
        for (T* w : page->findChildren<T*>(name))
            if (!w->isHidden()) return w;
        return nullptr;
    }
};

Cart random_cart(std::mt19937& rng, int lines) {
    std::uniform_int_distribution<int> pick(1, kProducts);
    Cart cart;
    for (int i = 0; i < lines; ++i)
        cart.push_back(make_product_line(pick(rng), "Product", "pcs", 1, 1000, i % 2 == 0));
    return cart;
}

double median_ms(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_SearchKeystroke(benchmark::State& state) {
    Till till;
    auto* search = till.find<QLineEdit>("searchEntry");
    const QString typed = "product 4 ";
    std::vector<double> times;
    int at = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (at < typed.size()) QTest::keyClick(search, typed[at].toLatin1());
        else QTest::keyClick(search, Qt::Key_Backspace);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (++at >= typed.size() * 2) at = 0;
    }
    state.counters["median_ms"] = median_ms(times);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_AddToFiftyLineCart(benchmark::State& state) {
    Till till;
    std::mt19937 rng(7);
    auto* picker = till.page->findChild<ui::ProductPicker*>();
    SellProduct p;
    p.id = 12345;
    p.name = "Product added";
    p.unit = "pcs";
    p.price = 2500;
    p.stock = 1e9;
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        till.session.cart = random_cart(rng, 50);
        state.ResumeTiming();
        auto start = Clock::now();
        emit picker->add_requested(p, 1);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = median_ms(times);
}
BENCHMARK(BM_AddToFiftyLineCart)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_CompleteSaleAlone(benchmark::State& state) {
    open_big_shop();
    std::mt19937 rng(42);
    SaleDetails d;
    d.paid = 1e7;
    d.served_by = "bench";
    for (auto _ : state) {
        state.PauseTiming();
        Cart cart = random_cart(rng, 10);
        state.ResumeTiming();
        benchmark::DoNotOptimize(complete_sale(cart, d));
    }
}
BENCHMARK(BM_CompleteSaleAlone)->Unit(benchmark::kMillisecond)->Iterations(100);

// From the click to the page built again with the receipt, deferred deletions included.
void BM_CompleteFromButton(benchmark::State& state) {
    Till till;
    std::mt19937 rng(42);
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();  // the last sale's queued events, as a real loop would
        till.session.cart = random_cart(rng, 10);
        till.page->findChild<ui::CartPanel*>()->refresh();
        till.page->findChild<ui::CheckoutColumn*>()->refresh_figures();
        auto* amount = till.find<QLineEdit>("amountEntry");
        amount->setText("10000000");
        QWidget* button = till.find<QWidget>("completeSaleButton");
        state.ResumeTiming();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!till.session.cart.empty()) state.SkipWithError("the sale was not completed");
}
BENCHMARK(BM_CompleteFromButton)->Unit(benchmark::kMillisecond)->Iterations(100);

// What the rebuild after a sale reads, one view at a time.
void BM_PageReads(benchmark::State& state) {
    open_big_shop();
    auto kept = load_sell_view(std::nullopt).catalogue;
    const int which = static_cast<int>(state.range(0));
    for (auto _ : state) {
        switch (which) {
            case 0: benchmark::DoNotOptimize(load_pos_shape()); break;
            case 1: benchmark::DoNotOptimize(load_sell_view(std::nullopt, kept)); break;
            case 2: benchmark::DoNotOptimize(load_debtors_view()); break;
            case 3: benchmark::DoNotOptimize(load_customers_view()); break;
            case 4: benchmark::DoNotOptimize(load_invoices_view()); break;
        }
    }
}
BENCHMARK(BM_PageReads)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The page built again with a kept catalogue: the screen's share of the rebuild.
void BM_RebuildPage(benchmark::State& state) {
    Till till;
    auto kept = load_sell_view(std::nullopt).catalogue;
    for (auto _ : state) {
        till.session.kept_catalogue = kept;
        till.build();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_RebuildPage)->Unit(benchmark::kMillisecond)->Iterations(50);

// The Sell tab alone built again.
void BM_RebuildSellTab(benchmark::State& state) {
    Till till;
    auto kept = load_sell_view(std::nullopt).catalogue;
    auto* tab = static_cast<ui::SellTab*>(till.page->findChild<QWidget*>("sellTab"));
    for (auto _ : state) {
        till.session.kept_catalogue = kept;
        tab->reload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_RebuildSellTab)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace duvarin::bench

int main(int argc, char** argv) { return duvarin::bench::run_screen_benchmarks(argc, argv); }
