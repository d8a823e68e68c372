#pragma once
// What the screen benchmarks share: a shown window on the big shop with a signed-in
// user to build pages and tabs into, and a main that runs them offscreen.
#include <QVBoxLayout>
#include <QWidget>

#include "ui/widgets/page_widget.h"
#include "ui/widgets/session.h"

namespace duvarin::bench {

struct ScreenHost {
    ui::Session session;
    QWidget window;

    // Opens the big shop and shows an empty 1100×720 window.
    explicit ScreenHost(const char* role);
    ui::PageContext context() { return {session, {}, {}}; }
    // Places `w` in the window and shows it.
    void add(QWidget* w);
};

// Google Benchmark's main under a QApplication, offscreen unless told otherwise.
int run_screen_benchmarks(int argc, char** argv);

}  // namespace duvarin::bench
