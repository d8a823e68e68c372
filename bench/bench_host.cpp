/*
 * Sets up a visible window over the large benchmark shop for pages to be placed in, and runs the
 * registered benchmarks inside a Qt application.
 */
#include "bench/bench_host.h"

#include <QApplication>
#include <QLayout>
#include <benchmark/benchmark.h>
#include <string>

#include "bench/bench_shop.h"

namespace duvarin::bench {

ScreenHost::ScreenHost(const char* role) {
    open_big_shop();
    session.user = SessionUser{"bench", std::string("Bench ") + role, role};
    new QVBoxLayout(&window);
    window.resize(1100, 720);
    window.show();
}

void ScreenHost::add(QWidget* w) {
    window.layout()->addWidget(w);
    w->show();
}

int run_screen_benchmarks(int argc, char** argv) {
    // Qt picks its platform when the application object is created, so this must come first. A
    // value already set wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace duvarin::bench
