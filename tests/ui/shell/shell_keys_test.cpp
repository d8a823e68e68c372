// The main window by keyboard: Tab reaches the sidebar's entries and Enter opens one; each
// entry's key opens its page with the focus in it; the tooltips name the keys; the keys of
// switch user and sign out; the notebook keys on a real page.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "tests/ui/support/screen_host.h"
#include "ui/shell/pages.h"
#include "ui/shell/pin_switch_dialog.h"
#include "ui/shell/sign_in_screen.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/keyboard.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {
QString page_title(App& app) {
    auto* h = find<QLabel>(app.content_area(), "pageHeader");
    return h ? h->text() : QString();
}
}  // namespace

class ShellKeysTest : public ScreenHost {
    Q_OBJECT

    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : app.get(), Qt::Key(key), mods);
        settle();
    }
    bool focus_in_page() {
        QWidget* f = QApplication::focusWidget();
        return f && app->content_area() && app->content_area()->isAncestorOf(f);
    }

  private slots:
    void init() {
        open({.business = "Mobile Money / Agent Banking", .show = false});
        world().add_account("sam", "secret-1", "Admin");
        start_app("sam", "secret-1", std::nullopt, QSize(1024, 768));
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
    }

    void entries_name_their_keys() {
        QStringList tips;
        for (const NavItem& i : app->nav_items()) tips << app->nav_button(i.caption)->toolTip();
        QCOMPARE(tips, (QStringList{"Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4", "Ctrl+5", "Ctrl+6"}));
        QCOMPARE(find<QLabel>(app.get(), "pinSwitchButton")->toolTip(), QString("Ctrl+Shift+U"));
        QCOMPARE(find<QLabel>(app.get(), "signOutButton")->toolTip(), QString("Ctrl+Shift+Q"));
    }

    // The first keys after signing in act in the first page, not in the sidebar.
    void signing_in_leaves_the_focus_in_the_first_page() {
        settle();
        QVERIFY(focus_in_page());
    }

    // A form's button pressed by Enter keeps the focus after its write, even when the page
    // is built again: the next key acts in the page, never in the sidebar.
    void a_write_by_keyboard_keeps_the_focus_on_its_button() {
        app->select(page_caption(Page::Users), Page::Users);
        settle();
        auto* content = app->content_area();
        find<QLineEdit>(content, "usersUsernameEntry")->setText("joy");
        find<QLineEdit>(content, "usersPasswordEntry")->setText("joy-pass-1");
        find<QWidget>(content, "usersCreateButton")->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        QCOMPARE(shown().of(Box::Info), QStringList{"Account created: joy"});
        auto focused = [] {
            QWidget* f = QApplication::focusWidget();
            return f ? f->objectName() : QString();
        };
        QTRY_COMPARE(focused(), QString("usersCreateButton"));
        QVERIFY(content->isAncestorOf(QApplication::focusWidget()));
    }

    // Tab walks the entries in order; Enter on one opens its page.
    void tab_reaches_every_entry_and_enter_opens_it() {
        const std::vector<NavItem> items = app->nav_items();
        FlatButton* first = app->nav_button(items.front().caption);
        first->setFocus(Qt::TabFocusReason);
        QVERIFY(first->hasFocus());
        QStringList reached;
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto* b = qobject_cast<FlatButton*>(QApplication::focusWidget());
            QVERIFY(b);
            reached << b->text();
            if (i + 1 < items.size()) press(Qt::Key_Tab);
        }
        QStringList captions;
        for (const NavItem& i : items) captions << i.caption;
        QCOMPARE(reached, captions);
        press(Qt::Key_Return);
        QCOMPARE(page_title(*app), captions.last());
    }

    // Ctrl+N opens the Nth entry's page and puts the focus in it.
    void page_keys_open_pages_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("page");
        QTest::newRow("Ctrl+2") << int(Qt::Key_2) << "📊  Dashboard";
        QTest::newRow("Ctrl+3") << int(Qt::Key_3) << "🛒  Point of Sale";
        QTest::newRow("Ctrl+4") << int(Qt::Key_4) << "📦  Inventory";
        QTest::newRow("Ctrl+6") << int(Qt::Key_6) << "⚙️  Settings";
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << "📱  Float / Agency";
    }
    void page_keys_open_pages() {
        QFETCH(int, key);
        QFETCH(QString, page);
        app->select(page_caption(Page::Users), Page::Users);
        settle();
        press(key, Qt::ControlModifier);
        QCOMPARE(page_title(*app), page);
        QCOMPARE(app->nav_button(page)->painted(), QString("#10657A"));
        QVERIFY(focus_in_page());
    }

    // On the Dashboard the keys go through its notebook, and into the reports inside it.
    void notebook_keys_on_the_dashboard() {
        press(Qt::Key_2, Qt::ControlModifier);
        auto* dashboard = find<QTabWidget>(app->content_area(), "dashboardTabs");
        QVERIFY(dashboard);
        QVERIFY(focus_in_page());
        const int reports = sub_tab_index(dashboard, "Reports");
        QVERIFY(reports > 0);
        press(Qt::Key_0 + (reports + 1) % 10, Qt::AltModifier);
        QCOMPARE(dashboard->currentIndex(), reports);
        auto* notebook = find<QTabWidget>(app->content_area(), "reportTabs");
        QVERIFY(notebook);
        // On the buttons that pick the reports, which stand for the notebook's tab bar.
        QCOMPARE(notebook_of(QApplication::focusWidget()), notebook);
        const int at = notebook->currentIndex();
        press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(notebook->currentIndex(), (at + 1) % notebook->count());
        QCOMPARE(dashboard->currentIndex(), reports);
    }

    void pin_switch_key_opens_the_switch() {
        press(Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
        QTRY_VERIFY(find<PinSwitchDialog>(app.get(), "pinSwitchDialog"));
    }

    void sign_out_key_signs_out() {
        press(Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(qobject_cast<SignInScreen*>(app->centralWidget()));
        QVERIFY(!app->session.user);
    }
};

QTEST_MAIN(ShellKeysTest)
#include "shell_keys_test.moc"
