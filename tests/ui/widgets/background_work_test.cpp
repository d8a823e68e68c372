// Work off the screen's thread: its value and failure come back, the screen stays live,
// and Cancel stops it at its next check.
#include <QProgressDialog>
#include <QTest>
#include <stdexcept>
#include <thread>

#include "core/store/errors.h"
#include "ui/widgets/background_work.h"

using namespace duvarin::ui;

class BackgroundWorkTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs after every test, failed ones too, so a watcher set by one test cannot act on the next
    // one's dialog.
    void cleanup() { set_progress_watcher({}); }

    void gives_the_value_computed_on_another_thread() {
        const auto screen = std::this_thread::get_id();
        bool elsewhere = false;
        int v = run_in_background_value(nullptr, "Counting…", [&](Progress& p) {
            elsewhere = std::this_thread::get_id() != screen;
            // Locals are captured by reference, which works because the call returns only once the
            // value is there.
            for (int i = 1; i <= 5; ++i) p.report(i, 5);
            return 42;
        });
        QCOMPARE(v, 42);
        QVERIFY(elsewhere);
    }

    void a_refusal_is_thrown_again_on_the_screens_thread() {
        try {
            run_in_background(nullptr, "Importing…",
                              [](Progress&) { throw duvarin::UserError("The file is empty."); });
            // Reached only if nothing was thrown, since a throw skips straight to the handler.
            QFAIL("no failure came back");
        } catch (const duvarin::UserError& e) {
            QCOMPARE(QString(e.what()), QString("The file is empty."));
        }
    }

    void the_screen_keeps_running_and_cancel_stops_the_work() {
        int timer_ticks = 0;
        QTimer screen_timer;
        connect(&screen_timer, &QTimer::timeout, [&] { ++timer_ticks; });
        // Ticks need a running event loop on this thread, so any tick shows that the call did not
        // block it.
        screen_timer.start(5);
        set_progress_watcher([](QProgressDialog& box, const Progress& p) {
            QVERIFY(box.isVisible());
            // Using >= still cancels if a report of exactly 3 is not seen.
            if (p.done() >= 3) box.cancel();  // as a click on Cancel
        });
        // Uncancelled, 10,000 steps of at least 2 ms would take 20 seconds or more. The returned
        // count shows where the work stopped.
        int steps = run_in_background_value(nullptr, "Exporting…", [](Progress& p) {
            int i = 0;
            for (; i < 10000 && !p.cancelled(); ++i) {
                p.report(i, 10000);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            return i;
        });
        QVERIFY2(steps < 10000, "the work ran to its end");
        QVERIFY(timer_ticks > 0);
    }
};

QTEST_MAIN(BackgroundWorkTest)
#include "background_work_test.moc"
