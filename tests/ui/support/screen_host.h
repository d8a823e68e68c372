#pragma once
// One screen test's set-up in a few lines: a fresh world with a business of some type, a
// session of some role, a window, and any tab or page built in it. A test class derives
// from ScreenHost, calls open() in its init() and finds, clicks and types through it.
#include <QObject>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "core/accounts/users.h"
#include "tests/ui/support/ui_world.h"
#include "ui/shell/app.h"
#include "ui/widgets/page_context.h"
#include "ui/widgets/session.h"

namespace duvarin::clock {
class FixedClock;
}

namespace duvarin::ui::testing {

struct ScreenSetup {
    // The business type set up; empty: the setup is not done.
    std::string business = "General Retail";
    // Who is signed in; none: nobody.
    std::optional<SessionUser> user = SessionUser{"amina", "Amina N", "Manager"};
    // A fixed clock for the whole test; empty: the real one.
    std::string moment;
    // The window's size; none: as its contents ask.
    std::optional<QSize> size = QSize(1100, 720);
    // Whether the window shows before anything is built in it.
    bool show = true;
};

class ScreenHost : public QObject {
    Q_OBJECT

  protected:
    ScreenHost();
    ~ScreenHost() override;

    // A fresh world, session and window as `setup` says.
    void open(const ScreenSetup& setup = {});
    // The window and what it holds, then the clock and the world; the reads in between.
    void close();

    UiWorld& world() { return *world_; }
    ScriptedDialogs& shown() { return world_->dialogs(); }
    QWidget* window() { return window_.get(); }
    Session session;
    // How many times a screen asked to be built again (its refresh).
    int page_builds = 0;

    // What a page gives its tabs: the session, and a refresh that is only counted.
    PageContext context();
    // A screen built in the window with context(), shown with the window, its first reads
    // delivered.
    template <class Screen>
    Screen* build() {
        return build<Screen>(context());
    }
    template <class Screen>
    Screen* build(const PageContext& ctx) {
        auto* s = new Screen(ctx, window());
        s->show();
        window()->show();
        settle();
        return s;
    }
    // The main window, signed in, its after-sign-in checks held back (a test runs them
    // when it means to); on `page` when given. Shown when `shown_at` is given: at that
    // size, or at its own when the size is empty.
    App& start_app(const QString& username, const QString& password,
                   std::optional<Page> page = std::nullopt,
                   std::optional<QSize> shown_at = std::nullopt);
    std::unique_ptr<App> app;

    // Takes a screen out of the window for good, as a page built again does (the old
    // screen may be the sender of the click that asked for the new one).
    static void retire(QWidget* old);

    // The visible child of `root` with this name after the reads land; stops the test
    // when there is none.
    template <class T>
    T* at(QWidget* root, const QString& name) {
        settle();
        T* w = find<T>(root, name);
        if (!w) qFatal("no %s", qPrintable(name));
        return w;
    }
    // A mouse click on the named button, then the reads it starts.
    void click(QWidget* root, const QString& button);
    // Replaces the named entry's text, as a paste would.
    void type(QWidget* root, const QString& entry, const QString& text);
    // Picks the named combo box's item with this text.
    void choose(QWidget* root, const QString& combo, const QString& text);
    // Types key by key into the named widget, then presses `key` when given.
    void keys(QWidget* root, const QString& name, const QString& text,
              std::optional<Qt::Key> key = std::nullopt);
    // The named label's text, or "(none)".
    QString label_text(QWidget* root, const QString& name);

  private slots:
    void cleanup() { close(); }

  private:
    std::unique_ptr<UiWorld> world_;
    std::unique_ptr<clock::FixedClock> clock_;
    std::unique_ptr<QWidget> window_;
};

// The text of a file the screen wrote, or "(missing)".
QString file_text(const QString& path);

}  // namespace duvarin::ui::testing
