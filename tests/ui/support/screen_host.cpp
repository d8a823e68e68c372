/*
 * Sets up and takes down the world, clock, session and window a screen test runs in, and drives
 * widgets by name. open() begins with close(), so nothing carries over from an earlier set-up. The
 * helpers that click, type, choose and press keys look widgets up through at(), which settles
 * first and stops the test on a missing name.
 */
#include "tests/ui/support/screen_host.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/store/clock.h"
#include "ui/widgets/keyboard.h"

namespace duvarin::ui::testing {

ScreenHost::ScreenHost() = default;
ScreenHost::~ScreenHost() {
    // Left to themselves, members go in reverse order of declaration and `app` would outlive
    // `world_`; close() takes the app down first.
    close();
}

void ScreenHost::open(const ScreenSetup& setup) {
    close();
    install_keyboard(*qApp);  // the program's keys, as the main window installs them
    world_ = std::make_unique<UiWorld>();
    if (!setup.business.empty()) world_->set_up_business(setup.business);
    // Fixed only after the business is set up, so that step runs before the fixed moment applies.
    if (!setup.moment.empty()) clock_ = std::make_unique<clock::FixedClock>(setup.moment);
    session = Session{};
    session.user = setup.user;
    page_builds = 0;
    window_ = std::make_unique<QWidget>();
    if (setup.size) window_->resize(*setup.size);
    if (setup.show) window_->show();
}

void ScreenHost::close() {
    app.reset();
    window_.reset();
    if (world_) settle();
    clock_.reset();
    world_.reset();
}

PageContext ScreenHost::context() {
    return {session, {}, [this] { ++page_builds; }};
}

App& ScreenHost::start_app(const QString& username, const QString& password,
                           std::optional<Page> page, std::optional<QSize> shown_at) {
    app = std::make_unique<App>();
    if (shown_at) {
        if (!shown_at->isEmpty()) app->resize(*shown_at);
        app->show();
    }
    sign_in(*app, username, password);
    app->post_login_timer()->stop();
    if (page) {
        app->select("", *page);
        settle();
    }
    return *app;
}

void ScreenHost::retire(QWidget* old) {
    if (!old) return;
    old->hide();
    // Without a parent the old screen is no longer found under the window, even though its
    // deletion waits for the event loop.
    old->setParent(nullptr);
    old->deleteLater();
}

void ScreenHost::click(QWidget* root, const QString& button) {
    QTest::mouseClick(at<QPushButton>(root, button), Qt::LeftButton);
    settle();
}

void ScreenHost::type(QWidget* root, const QString& entry, const QString& text) {
    // setText emits textChanged but not textEdited; keys() sends real key events where that
    // matters.
    at<QLineEdit>(root, entry)->setText(text);
}

void ScreenHost::choose(QWidget* root, const QString& combo, const QString& text) {
    auto* c = at<QComboBox>(root, combo);
    const int i = c->findText(text);
    if (i < 0) qFatal("no %s in %s", qPrintable(text), qPrintable(combo));
    // Emits currentIndexChanged only when the index differs from the current one, and does not
    // emit activated.
    c->setCurrentIndex(i);
}

void ScreenHost::keys(QWidget* root, const QString& name, const QString& text,
                      std::optional<Qt::Key> key) {
    auto* w = at<QWidget>(root, name);
    w->setFocus();
    QTest::keyClicks(w, text);
    if (key) QTest::keyClick(w, *key);
}

QString ScreenHost::label_text(QWidget* root, const QString& name) {
    settle();
    auto* l = find<QLabel>(root, name);
    return l ? l->text() : QString("(none)");
}

QString file_text(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "(missing)";
    return QString::fromUtf8(f.readAll());
}

}  // namespace duvarin::ui::testing
