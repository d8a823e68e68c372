#pragma once
// A tab whose figures may take long to read (a year of sales, the whole history): the
// read runs on a pooled thread while a "Working…" line shows, and the view is built on
// the screen's thread when it arrives. The first read starts when the tab is first shown,
// so tabs nobody looks at never slow the page down. A reload started meanwhile, or the tab's closing,
// drops the older result, so the screen never waits and never shows stale figures.
#include <exception>
#include <functional>
#include <memory>

#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

// Runs `work` off the screen's thread; `done` gets its value (or its failure) on the
// screen's thread unless `owner` was deleted first.
void run_off_screen(QObject* owner, std::function<std::function<void()>()> work);

// Waits until every read started by run_off_screen has been delivered (tests).
void settle_off_screen_reads();
// True while a read started by run_off_screen has not been delivered or dropped (a bench
// keeps the event loop turning until this is false).
bool off_screen_reads_pending();

// The line shown while a read runs; object name "workingNote".
QWidget* working_note(QWidget* parent);

// Puts the controls inside `holder` back where `holder` stands in the order Tab walks:
// widgets made after their window was built join the end of that order, so a view read
// later would otherwise be reached after everything below it.
void tab_order_in_place(QWidget* holder);

template <class View>
class LaterViewWidget : public PageWidget {
  public:
    using PageWidget::PageWidget;

    // Shows "Working…" and starts the read; the view replaces it when it arrives.
    void reload() {
        const unsigned ticket = ++ticket_;
        clear_body();
        body()->addWidget(working_note(this));
        std::function<View()> read = reader();  // takes the fields' texts now
        run_off_screen(this, [this, read = std::move(read), ticket]() -> std::function<void()> {
            try {
                auto view = std::make_shared<View>(read());
                return [this, view, ticket] {
                    if (ticket != ticket_) return;
                    shown_ = ticket;
                    clear_body();
                    show_view(*view);
                    tab_order_in_place(this);
                };
            } catch (...) {
                std::exception_ptr failure = std::current_exception();
                return [this, failure, ticket] {
                    if (ticket != ticket_) return;
                    shown_ = ticket;
                    clear_body();
                    show_failure_here(failure);
                    tab_order_in_place(this);
                };
            }
        });
    }

    // True while a read is under way.
    bool working() const { return ticket_ != shown_; }

  protected:
    void showEvent(QShowEvent* event) override {
        PageWidget::showEvent(event);
        if (ticket_ == 0) reload();
    }
    // Made on the screen's thread; the function it gives runs on another thread and must
    // not touch widgets.
    virtual std::function<View()> reader() = 0;
    // Builds into an empty body().
    virtual void show_view(const View& view) = 0;
    // A failed read: shown through the dialog service unless the tab says otherwise.
    virtual void show_failure_here(std::exception_ptr failure) { show_failure(this, failure); }

  private:
    unsigned ticket_ = 0;
    unsigned shown_ = 0;
};

}  // namespace duvarin::ui
