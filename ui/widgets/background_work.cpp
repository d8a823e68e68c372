/*
 * Runs the work on a std::thread while the calling thread stays in a nested event loop, so the
 * progress window keeps drawing and taking clicks. Both sides share locals of run_in_background():
 * the atomic counts and flags, and the caught exception. A 40 ms timer polls them on the screen's
 * thread, so the work only reports numbers and must not touch widgets.
 */
#include "ui/widgets/background_work.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>
#include <exception>
#include <thread>

namespace duvarin::ui {

namespace {
std::function<void(QProgressDialog&, const Progress&)>& watcher() {
    static std::function<void(QProgressDialog&, const Progress&)> w;
    return w;
}
}  // namespace

void set_progress_watcher(std::function<void(QProgressDialog&, const Progress&)> w) {
    watcher() = std::move(w);
}

void run_in_background(QWidget* parent, const QString& label,
                       const std::function<void(Progress&)>& work) {
    Progress progress;
    std::atomic<bool> finished{false};
    std::exception_ptr failure;

    QProgressDialog box(label, "Cancel", 0, 0, parent);
    box.setObjectName("backgroundProgress");
    box.setWindowModality(Qt::WindowModal);  // the page cannot start a second run meanwhile
    box.setAutoClose(false);
    box.setAutoReset(false);
    box.setMinimumDuration(0);
    // Reached from the signal and again from later ticks, so only the first call changes the
    // label.
    auto stop = [&] {
        if (progress.cancelled()) return;
        progress.cancel();
        box.setLabelText(label + "\nStopping…");
    };
    QObject::connect(&box, &QProgressDialog::canceled, &box, stop);

    QEventLoop loop;
    QTimer tick;
    tick.setInterval(40);
    long long shown_done = -1, shown_total = -1;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        const long long total = progress.total(), done = progress.done();
        if (done != shown_done || total != shown_total) {
            shown_done = done;
            shown_total = total;
            box.setMaximum(static_cast<int>(std::min<long long>(total, INT_MAX)));
            box.setValue(static_cast<int>(std::min<long long>(done, INT_MAX)));
            if (watcher()) watcher()(box, progress);
        }
        if (box.wasCanceled()) stop();  // also when cancelled by Escape or the window's close
        if (finished) loop.quit();
    });

    std::thread worker([&] {
        // An exception leaving a thread's function would end the program, so it is carried over to
        // the caller.
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    box.show();
    tick.start();
    loop.exec();
    // Joined before failure is read, as that is not atomic, and before the locals the worker
    // refers to go away.
    worker.join();
    box.hide();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace duvarin::ui
