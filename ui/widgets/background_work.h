#pragma once
// Work that can take longer than a moment (an import, an export, a backup) runs on a
// thread of its own while a progress window shows how far it got. The screen stays live;
// the window's Cancel asks the work to stop at its next check. The caller waits for the
// outcome as for a plain call, so pages keep using guarded() around it.
#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QProgressDialog;
class QWidget;

namespace duvarin::ui {

// Given to the work; safe to use from its thread.
class Progress {
  public:
    // `done` of `total` steps (lines read, rows written).
    void report(long long done, long long total) {
        total_ = total;
        done_ = done;
    }
    // True once the user asked to stop; the work stops at a point where what it did holds.
    bool cancelled() const { return cancelled_; }

    long long done() const { return done_; }
    long long total() const { return total_; }
    void cancel() { cancelled_ = true; }

  private:
    std::atomic<long long> done_{0}, total_{0};
    std::atomic<bool> cancelled_{false};
};

// Runs `work` off the screen's thread under a window-modal progress window labelled
// `label` and returns when it has finished; its failure is thrown again here.
void run_in_background(QWidget* parent, const QString& label,
                       const std::function<void(Progress&)>& work);

// The same for work that gives a value.
template <class F, class R = std::invoke_result_t<F&, Progress&>>
R run_in_background_value(QWidget* parent, const QString& label, F&& work) {
    std::optional<R> out;
    run_in_background(parent, label, [&](Progress& p) { out.emplace(work(p)); });
    return std::move(*out);
}

// For tests: called on the screen's thread each time the window shows new progress.
void set_progress_watcher(std::function<void(QProgressDialog&, const Progress&)> watcher);

}  // namespace duvarin::ui
