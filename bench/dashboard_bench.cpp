// The dashboard on a shop with 100,000 products and 1,000,000 sale lines: the page opened
// with its Overview filled, the Overview's one read alone, and a stall probe that opens
// every tab of the reports notebook while a 5 ms timer notes the longest time the screen's
// thread did not turn. Run: bench/run dashboard_bench
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <utility>

#include "bench/bench_shop.h"
#include "bench/bench_host.h"
#include "ui/dashboard/dashboard_page.h"
#include "core/reports/dashboard_overview.h"
#include "ui/widgets/later_view.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::bench {
namespace {

// Keeps the event loop turning until `done` holds (or a minute has passed).
bool turn_until(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 60'000) return false;
        QCoreApplication::processEvents();
        if (!done()) QThread::msleep(1);
    }
    return true;
}

struct Host : ScreenHost {
    Host() : ScreenHost("Admin") {}
    // Builds the page and shows it; with `filled`, waits for the Overview's figures.
    ui::DashboardPage* open(bool filled) {
        auto* page = new ui::DashboardPage(context(), &window);
        add(page);
        if (filled)
            turn_until([page] {
                return !ui::off_screen_reads_pending() && page->findChild<QTreeView*>("recentSalesList");
            });
        QCoreApplication::processEvents();
        return page;
    }
};

void BM_DashboardOpenedOverviewFilled(benchmark::State& state) {
    Host host;
    for (auto _ : state) {
        ui::DashboardPage* page = host.open(true);
        state.PauseTiming();
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DashboardOpenedOverviewFilled)->Unit(benchmark::kMillisecond)->Iterations(10);

// The Overview's one read alone, and its slowest part.
void BM_DashboardOverviewRead(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(dashboard_overview());
}
BENCHMARK(BM_DashboardOverviewRead)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AllTimeTopItems(benchmark::State& state) {
    open_big_shop();
    for (auto _ : state) benchmark::DoNotOptimize(all_time_top_items());
}
BENCHMARK(BM_AllTimeTopItems)->Unit(benchmark::kMillisecond)->Iterations(10);

// Notes the longest gap between ticks of a 5 ms timer.
class StallProbe {
  public:
    StallProbe() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, since_.restart());
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(5);
        since_.start();
    }
    qint64 longest_ms() const { return longest_; }
    // The longest gap since the last call, then starts again.
    qint64 take() { return std::exchange(longest_, 0); }

  private:
    QTimer timer_;
    QElapsedTimer since_;
    qint64 longest_ = 0;
};

// The range or period button with this caption, if it has one. Looked up again
// before each click: showing a range may rebuild the tab.
QAbstractButton* range_button(QWidget* tab, const QString& caption) {
    for (QAbstractButton* b : tab->findChildren<QAbstractButton*>())
        if (b->text().trimmed() == caption && b->isVisibleTo(tab)) return b;
    return nullptr;
}

void BM_ReportsStallProbe(benchmark::State& state) {
    Host host;
    qint64 longest = 0;
    std::string worst;  // where the longest gap happened
    int tabs_opened = 0;
    for (auto _ : state) {
        ui::DashboardPage* page = host.open(true);
        auto* dashboard = page->findChild<QTabWidget*>("dashboardTabs");
        auto* reports = page->findChild<QTabWidget*>("reportTabs");
        if (!dashboard || !reports) {
            state.SkipWithError("no reports notebook");
            return;
        }
        StallProbe probe;
        auto settle = [&](const std::string& step) {
            turn_until([] { return !ui::off_screen_reads_pending(); });
            if (qint64 gap = probe.take(); gap > longest) {
                longest = gap;
                worst = step;
            }
        };
        dashboard->setCurrentIndex(ui::sub_tab_index(dashboard, "Reports"));
        settle("Reports");
        for (int i = 0; i < reports->count(); ++i) {
            const std::string caption = ui::sub_tab_captions(reports)[i].toStdString();
            reports->setCurrentIndex(i);
            settle(caption);
            ++tabs_opened;
            if (caption != "Business Report") continue;
            for (const char* range : {"Today", "Yesterday", "This week", "This month"})
                if (QAbstractButton* b = range_button(reports->widget(i), range)) {
                    b->click();
                    settle(caption + " " + range);
                }
        }
        // The tax workbook over each period, all time included.
        const int taxes = ui::sub_tab_index(dashboard, "Taxes");
        dashboard->setCurrentIndex(taxes);
        settle("Taxes");
        for (const char* period : {"This month", "This quarter", "This year", "All time"})
            if (QAbstractButton* b = range_button(dashboard->widget(taxes), period)) {
                b->click();
                settle(std::string("Taxes ") + period);
            }
        // A last turn so a stall at the very end is noted too.
        turn_until([start = QElapsedTimer()]() mutable {
            if (!start.isValid()) start.start();
            return start.elapsed() > 20;
        });
        settle("the last turn");
        state.PauseTiming();
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = static_cast<double>(longest);
    state.counters["tabs_opened"] = static_cast<double>(tabs_opened);
    state.SetLabel("longest at " + worst);
}
BENCHMARK(BM_ReportsStallProbe)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace duvarin::bench

int main(int argc, char** argv) { return duvarin::bench::run_screen_benchmarks(argc, argv); }
