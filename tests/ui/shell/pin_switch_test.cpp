// Changing the person at the till by PIN.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/store/db.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/shell/app.h"
#include "ui/shell/pin_switch_dialog.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// Drives the PIN dialog of a running main window: a test opens it by a click, fills in a user and
// a PIN, and reads the session, the page and the recorded message boxes that follow. init() builds
// the accounts afresh and signs in mgr, so a test starts with a manager at the till. A refused PIN
// has to leave that user in place, while an accepted one changes the user and clears the cart.
class PinSwitchTest : public ScreenHost {
    Q_OBJECT

    PinSwitchDialog* open_switch() {
        // The dialog is looked up straight after the click, so it has to open without blocking in
        // an event loop of its own.
        QTest::mouseClick(find<QLabel>(app.get(), "pinSwitchButton"), Qt::LeftButton);
        return find<PinSwitchDialog>(app.get(), "pinSwitchDialog");
    }
    void type_pin(PinSwitchDialog* d, const QString& user, const QString& pin) {
        // The list is not editable, so setCurrentText() only picks an existing entry; a misspelt
        // name would leave the previous choice standing.
        find<QComboBox>(d, "pinUser")->setCurrentText(user);
        find<QLineEdit>(d, "pin")->setText(pin);
    }

  private slots:
    void init() {
        // The main window is the screen here; the host window stays unseen.
        open({.show = false});
        world().add_account("mgr", "secret-1", "Manager", "Grace A.", "4321");
        world().add_account("amos", "secret-1", "Cashier", "", "1234");
        world().add_account("nopin", "secret-1", "Cashier");
        world().add_account("gone", "secret-1", "Cashier", "", "5555");
        ex("UPDATE users SET active=0 WHERE username='gone'");
        start_app("mgr", "secret-1");
    }

    void lists_active_users_by_name() {
        PinSwitchDialog* d = open_switch();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QString("Switch user"));
        auto* users = find<QComboBox>(d, "pinUser");
        QStringList names;
        for (int i = 0; i < users->count(); ++i) names << users->itemText(i);
        // gone is left out because it is inactive, even though it has a PIN. nopin is listed and
        // gets refused only when tried.
        QCOMPARE(names, (QStringList{"admin", "amos", "mgr", "nopin"}));
        QVERIFY(!users->isEditable());
    }

    void refused_pins_keep_the_dialog_and_the_user_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pin");
        QTest::newRow("wrong pin") << "amos"
                                   << "1235";
        // 4321 is the PIN of mgr: a PIN counts only for the user chosen in the list.
        QTest::newRow("another user's pin") << "amos"
                                            << "4321";
        // An empty entry must not pass as equal to a PIN that was never set.
        QTest::newRow("user without a pin") << "nopin"
                                            << "";
        QTest::newRow("user without a pin, digits typed") << "nopin"
                                                          << "0000";
    }
    void refused_pins_keep_the_dialog_and_the_user() {
        QFETCH(QString, user);
        QFETCH(QString, pin);
        PinSwitchDialog* d = open_switch();
        type_pin(d, user, pin);
        QTest::mouseClick(find<QPushButton>(d, "switchButton"), Qt::LeftButton);
        QCOMPARE(shown().of(Box::Warning),
                 QStringList{"Wrong PIN — or this user has no PIN yet (set one under Users)."});
        QVERIFY(d->isVisible());
        QCOMPARE(app->session.user->username, std::string("mgr"));
    }

    void right_pin_hands_the_till_over() {
        app->session.cart.push_back(CartLine{.product_name = "Sugar", .qty = 2});
        app->session.held.push_back({"Walk-in", {}, "10:00 · 1 item(s)"});
        app->session.active_tab_id = 3;
        app->session.served_cart = app->session.cart;  // as taken up: nothing left unwritten
        // A date long past, which a backup run after sign-in would replace; finding it again at
        // the end shows that none ran.
        set_setting("last_auto_backup", "1999-01-01");
        PinSwitchDialog* d = open_switch();
        // The blanks around 1234 are typed on purpose and must not spoil the match.
        type_pin(d, "amos", " 1234 ");
        QTest::keyClick(find<QLineEdit>(d, "pin"), Qt::Key_Return);
        settle();
        QVERIFY(!find<PinSwitchDialog>(app.get(), "pinSwitchDialog"));
        QCOMPARE(app->session.user->username, std::string("amos"));
        QVERIFY(app->session.cart.empty());
        QVERIFY(!app->session.active_tab_id);
        // Parked sales stay with the till when the user changes.
        QCOMPARE(app->session.held.size(), std::size_t(1));
        // The cashier's own first page, and no after-sign-in work.
        QCOMPARE(find<QLabel>(app->content_area(), "pageHeader")->text(),
                 QString("🛒  Point of Sale"));
        QCOMPARE(find<QLabel>(app.get(), "userBox")->text(), QString("👤 amos\nCashier"));
        QVERIFY(!app->post_login_timer()->isActive());
        QCOMPARE(get_setting("last_auto_backup").value_or(""), std::string("1999-01-01"));
        QVERIFY(shown().shown.empty());
    }
};

QTEST_MAIN(PinSwitchTest)
#include "pin_switch_test.moc"
