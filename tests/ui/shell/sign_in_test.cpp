// The sign-in screen: who gets in, what the screen offers, and leaving the session.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/store/db.h"
#include "core/store/deployment.h"
#include "tests/support/shop.h"
#include "core/store/clock.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/shell/app.h"
#include "ui/shell/app_info.h"
#include "ui/shell/program_restart.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

// Runs the sign-in screen inside a real App and judges it by the session, by widgets found under
// their object names, and by the recorded message boxes and restart requests. Accounts, products
// and environment variables that the screen has to reflect go in before the App is built; two
// tests change the data afterwards on purpose, to see what the screen does then. Signing out is
// covered as well, with what it clears, what it keeps and what it asks first.
class SignInTest : public ScreenHost {
    Q_OBJECT

  private slots:
    void init() {
        // Each test starts the main window it needs.
        open({.user = std::nullopt, .show = false});
        world().add_account("maria", "till-pass", "Cashier", "Maria N.");
    }
    // Runs after each test and each data row, even when a check has failed and left the test
    // early. A DUVARIN_DEMO still set would otherwise turn the next test into a demo run.
    void cleanup() {
        close();
        qunsetenv("DUVARIN_DEMO");
        qunsetenv("DUVARIN_DB");
    }

    void good_credentials_open_the_main_window() {
        App app;
        sign_in(app, "maria", "till-pass");
        QVERIFY(app.session.user);
        QCOMPARE(app.session.user->username, std::string("maria"));
        QVERIFY(app.content_area());
        // The password field is gone altogether, so the sign-in screen was replaced and not just
        // covered.
        QVERIFY(!find<QLineEdit>(&app, "password"));
        QVERIFY(shown().shown.empty());
        // The after-sign-in checks wait 600 ms after the main window.
        QVERIFY(app.post_login_timer()->isActive());
        // Reads the interval instead of waiting for it, so the checks themselves do not run in
        // this test.
        QCOMPARE(app.post_login_timer()->interval(), 600);
    }

    void refused_credentials_data() {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong password") << "maria"
                                        << "till-pas";
        // One letter off an existing name, with that user's right password.
        QTest::newRow("unknown user") << "mario"
                                      << "till-pass";
        QTest::newRow("names are case-sensitive") << "Maria"
                                                  << "till-pass";
        // Unlike the user name, the password is not trimmed: a blank at its end makes it a
        // different password.
        QTest::newRow("password blank counts") << "maria"
                                               << "till-pass ";
        QTest::newRow("inactive account") << "old"
                                          << "till-pass";
        QTest::newRow("empty fields") << ""
                                      << "";
    }
    void refused_credentials() {
        QFETCH(QString, username);
        QFETCH(QString, password);
        // Gets the right password for its row, so that active=0 is the only ground for refusal.
        world().add_account("old", "till-pass", "Manager");
        ex("UPDATE users SET active=0 WHERE username='old'");
        App app;
        sign_in(app, username, password);
        QVERIFY(!app.session.user);
        // Every row expects the same text, so the message does not tell a wrong password from an
        // unknown name or an inactive account.
        QCOMPARE(shown().of(Box::Error),
                 QStringList{"Invalid credentials, or the account is inactive."});
        // Still on the sign-in screen, with what was typed.
        QCOMPARE(find<QLineEdit>(&app, "username")->text(), username);
        QCOMPARE(find<QLineEdit>(&app, "password")->text(), password);
        QVERIFY(!app.post_login_timer()->isActive());
    }

    // The sixth try after five wrong passwords is refused even with the right one, saying
    // how long the lock lasts; the session does not open.
    void five_wrong_passwords_lock_the_account() {
        clock::FixedClock at("2026-05-04T10:00:00");  // the time left is read whole
        world().add_account("amina", "till-pass", "Cashier");
        App app;
        // A refused try leaves the sign-in screen up, so the same App can take all five.
        for (int i = 0; i < 5; ++i) sign_in(app, "amina", "guess");
        // Drops the messages of the five guesses, so that the check below sees only the answer to
        // the sixth try.
        shown().clear();
        sign_in(app, "amina", "till-pass");
        QVERIFY(!app.session.user);
        // Takes in boxes of all kinds, so a second message beside the lock notice would fail the
        // test.
        QCOMPARE(shown().all(),
                 QStringList{"amina is locked after 5 wrong tries. Try again in 5 min, or ask an "
                             "Admin to unlock it under Users."});
    }

    void blanks_around_the_user_name_are_dropped() {
        App app;
        sign_in(app, "  maria\t", "till-pass");
        QVERIFY(app.session.user);
        QCOMPARE(app.session.user->username, std::string("maria"));
    }

    void enter_in_the_password_field_signs_in() {
        App app;
        // The window is never shown here, so this is the field that would get the keys once it is
        // active.
        QCOMPARE(app.focusWidget(), find<QLineEdit>(&app, "username"));
        find<QLineEdit>(&app, "username")->setText("maria");
        auto* pw = find<QLineEdit>(&app, "password");
        pw->setText("till-pass");
        QTest::keyClick(pw, Qt::Key_Return);
        settle();
        QVERIFY(app.session.user);
    }

    void title_follows_the_business_name_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("named") << true << "Mama Rose Pharmacy"
                               << "🏪  Mama Rose Pharmacy";
        // A missing setting and an empty one differ: without a row the program's title stands in,
        // while an empty name leaves just the icon and its two blanks.
        QTest::newRow("absent") << false << "" << QString("🏪  ") + APP_TITLE;
        QTest::newRow("empty stays empty") << true << ""
                                           << "🏪  ";
    }
    void title_follows_the_business_name() {
        QFETCH(bool, stored);
        QFETCH(QString, name);
        QFETCH(QString, title);
        App app;  // start-up writes the default name; change it afterwards
        if (stored)
            set_setting("company_name", name.toStdString());
        else
            ex("DELETE FROM settings WHERE key='company_name'");
        // Builds the screen again; the title made at start-up still carries the earlier name.
        app.show_login();
        QCOMPARE(find<QLabel>(&app, "signInTitle")->text(), title);
    }

    void the_hint_never_shows_the_admin_password() {
        qputenv("INITIAL_ADMIN_PASSWORD", "Zq-81-secret");
        App app;
        QString hint = find<QLabel>(&app, "signInHint")->text();
        // Removed before the checks, because a failing one leaves the test at once and cleanup()
        // does not clear this variable. The hint has already been read by then.
        qunsetenv("INITIAL_ADMIN_PASSWORD");
        QVERIFY(hint.startsWith("First-time login:  admin  /  "));
        QVERIFY(!hint.contains("Zq-81-secret"));
        QVERIFY(!hint.contains(QString::fromStdString(initial_admin_password())));
    }

    void demo_offer_follows_the_data_data() {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("button");
        QTest::newRow("empty database") << "none"
                                        << "tryDemoButton";
        QTest::newRow("a product") << "product"
                                   << "openDemoButton";
        QTest::newRow("a sale") << "sale"
                                << "openDemoButton";
    }
    void demo_offer_follows_the_data() {
        QFETCH(QString, data);
        QFETCH(QString, button);
        if (data == "product") duvarin::testing::add_product({.name = "Sugar"});
        // The sale goes in as a bare row with no product beside it, so this case shows that a sale
        // alone counts as data.
        if (data == "sale") ex("INSERT INTO sales(sale_ref, sale_date) VALUES('S1', '2026-01-01')");
        App app;
        QVERIFY(find<QPushButton>(&app, button));
        // leaveDemoButton matches no row: outside a demo run there is nothing to leave, so it must
        // be absent each time.
        const QStringList all = {"tryDemoButton", "openDemoButton", "leaveDemoButton"};
        for (const QString& other : all)
            if (other != button) QVERIFY2(!find<QPushButton>(&app, other), qPrintable(other));
    }

    void entering_and_leaving_the_demo_restart_the_program() {
        // Without any data the screen would offer tryDemoButton, and there would be no
        // openDemoButton to click.
        duvarin::testing::add_product({.name = "Sugar"});
        {
            // The block ends this App before the variable is set and the next one is built, as two
            // separate runs would.
            App app;
            app.show();
            QTest::mouseClick(find<QPushButton>(&app, "openDemoButton"), Qt::LeftButton);
            // The flag says where the restart leads: true into the demo, false out of it. The list
            // keeps growing, so the second check expects both entries.
            QCOMPARE(world().restarts, std::vector<bool>{true});
            QVERIFY(!app.isVisible());
        }
        // Set by hand, because the recorded restart starts no new program that could carry it.
        qputenv("DUVARIN_DEMO", "1");
        {
            // The restarted run: a demo banner and the way back.
            App app;
            app.show();
            QVERIFY(find<QLabel>(&app, "demoBanner"));
            QTest::mouseClick(find<QPushButton>(&app, "leaveDemoButton"), Qt::LeftButton);
            QCOMPARE(world().restarts, (std::vector<bool>{true, false}));
        }
    }

    void a_failed_restart_keeps_this_run() {
        duvarin::testing::add_product({.name = "Sugar"});
        // Takes the place of the restart for this test. The text it returns is the reason for the
        // failure and ends up in the message below.
        duvarin::ui::testing_hooks::set_restart([](bool) { return std::string("no such file"); });
        App app;
        app.show();
        QTest::mouseClick(find<QPushButton>(&app, "openDemoButton"), Qt::LeftButton);
        // A restart that works hides the window; after a failed one the user must still have it.
        QVERIFY(app.isVisible());
        QCOMPARE(shown().of(Box::Error),
                 QStringList{"Could not restart the program: no such file"});
    }

    void trying_the_demo_shop_fills_an_empty_database() {
        App app;
        QTest::mouseClick(find<QPushButton>(&app, "tryDemoButton"), Qt::LeftButton);
        settle();
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Demo shop loaded!\n\nSign in as admin with the initial "
                             "administrator password and explore.\n\nWhen you go live, use "
                             "Settings → Erase data to start fresh."});
        // The title comes from the shop just loaded, so the screen was built again after the data
        // went in.
        QCOMPARE(find<QLabel>(&app, "signInTitle")->text(),
                 QString("🏪  Demo Shop — Kampala Fresh Mart"));
        // The database is no longer empty, so the offer has changed from loading a shop to opening
        // the demo.
        QVERIFY(find<QPushButton>(&app, "openDemoButton"));
    }

    void a_refused_demo_shop_is_a_warning() {
        App app;
        // Another till added a product after this screen was built.
        duvarin::testing::add_product({.name = "Sugar"});
        // The button is still there because the screen was built while the database was empty, so
        // the click itself has to check again.
        QTest::mouseClick(find<QPushButton>(&app, "tryDemoButton"), Qt::LeftButton);
        QCOMPARE(shown().of(Box::Warning).size(), 1);
        QVERIFY(shown().of(Box::Warning).front().startsWith("This till already has data"));
        QVERIFY(shown().of(Box::Info).isEmpty());
        // Still the one product of the other till: the refusal came before anything was written.
        QCOMPARE(q1("SELECT COUNT(*) AS n FROM products")->integer("n"), std::int64_t(1));
    }

    void a_demo_run_loads_the_sample_shop_into_an_empty_sandbox() {
        qputenv("DUVARIN_DEMO", "1");
        App app;
        // Counted right after construction, with no click: in a demo run start-up itself loads the
        // nine products.
        QCOMPARE(q1("SELECT COUNT(*) AS n FROM products")->integer("n"), std::int64_t(9));
        QVERIFY(find<QLabel>(&app, "demoBanner"));
        // Works on the database the first App has filled; loading again would add to the nine.
        App again;  // a second start does not load it twice
        QCOMPARE(q1("SELECT COUNT(*) AS n FROM products")->integer("n"), std::int64_t(9));
    }

    void sign_out_forgets_the_user_and_the_cart_but_not_parked_sales() {
        App app;
        sign_in(app, "maria", "till-pass");
        app.session.cart.push_back(CartLine{.product_name = "Sugar", .qty = 1});
        app.session.held.push_back({"Walk-in", {}, "10:00 · 1 item(s)"});
        // An active tab whose cart matches served_cart brings up no parking question, so none is
        // answered here. The walk-in test below sets neither.
        app.session.active_tab_id = 7;
        app.session.served_cart = app.session.cart;  // as taken up: nothing left unwritten
        QTest::mouseClick(find<QLabel>(&app, "signOutButton"), Qt::LeftButton);
        settle();
        QVERIFY(!app.session.user);
        QVERIFY(app.session.cart.empty());
        QVERIFY(!app.session.active_tab_id);
        QCOMPARE(app.session.held.size(), std::size_t(1));
        QVERIFY(find<QLineEdit>(&app, "username"));
        QVERIFY(!app.content_area());
        // Signing in started this timer; left running, it would start the checks with nobody
        // signed in.
        QVERIFY(!app.post_login_timer()->isActive());
    }

    // A walk-in cart is offered to be parked before the till changes hands.
    void sign_out_offers_to_park_a_walk_in_cart_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("signed_out");
        QTest::addColumn<int>("parked");
        QTest::addColumn<int>("in_cart");
        QTest::newRow("park") << int(DialogService::Answer::Yes) << true << 1 << 0;
        QTest::newRow("let go") << int(DialogService::Answer::No) << true << 0 << 0;
        // Cancelling stops the sign-out as a whole: the user stays, nothing is parked and both
        // lines remain in the cart.
        QTest::newRow("cancel") << int(DialogService::Answer::Cancelled) << false << 0 << 2;
    }
    void sign_out_offers_to_park_a_walk_in_cart() {
        QFETCH(int, answer);
        QFETCH(bool, signed_out);
        QFETCH(int, parked);
        QFETCH(int, in_cart);
        App app;
        sign_in(app, "maria", "till-pass");
        app.session.cart.push_back(CartLine{.product_name = "Sugar", .qty = 1});
        // Two lines holding three items in all, so the 2 in the question can only be the number of
        // lines.
        app.session.cart.push_back(CartLine{.product_name = "Salt", .qty = 2});
        // Goes in choices, not answers, because this question has a third way out besides yes and
        // no. The column holds a plain int, hence the cast.
        shown().choices = {DialogService::Answer(answer)};
        QTest::mouseClick(find<QLabel>(&app, "signOutButton"), Qt::LeftButton);
        settle();
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"The cart holds 2 line(s) not yet sold. Park them as a sale before you go?"});
        QCOMPARE(!app.session.user, signed_out);
        QCOMPARE(int(app.session.held.size()), parked);
        QCOMPARE(int(app.session.cart.size()), in_cart);
        // One parked sale holds both lines; they are not parked one by one.
        if (parked) QCOMPARE(app.session.held[0].cart.size(), std::size_t(2));
    }
};

QTEST_MAIN(SignInTest)
#include "sign_in_test.moc"
