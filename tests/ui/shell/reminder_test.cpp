// The end-of-day reminder after sign-in: every condition, once a day, and where "yes" goes.
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/shell/app.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// Checks the evening question about the day's cash-up by fixing the clock, putting sales and
// settings in the store, signing in and calling post_login_checks() directly. One table of cases
// holds the conditions under which it is asked; the other tests follow the answer to the page and
// tab it opens. The clock has to be fixed before a sale is made, because the sale takes its day
// from it.
const QString kQuestion =
    "It's evening and today's sales haven't been closed yet.\n\nDo the Day / Cash-up now? "
    "(Dashboard → Reports → Day / Cash-up)";

// A sale on the clock's day; voided when asked.
void sell_today(bool voided) {
    auto p = duvarin::testing::add_product({.name = "Sugar", .price = 4000, .stock = 10});
    SaleResult r = complete_sale({duvarin::testing::line_for(p, 1)}, {});
    // void_sale() wants the row id, so the sale is looked up by its reference. The approval names
    // boss, so init() must have added that Admin first.
    if (voided)
        void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id"), "wrong", Approval{"boss", "secret-1"});
}

}  // namespace

// Holds no main window between tests: each test builds its own App once the clock and the data are
// in place.
class ReminderTest : public ScreenHost {
    Q_OBJECT

    // Signs in and runs the after-sign-in checks; gives the questions asked.
    QStringList sign_in_as(const QString& user, App& app) {
        // Drops what earlier sign-ins recorded, so the result covers this one alone. Answers
        // queued in shown().answers before the call must survive this, since a test sets one and
        // then calls here.
        shown().clear();
        sign_in(app, user, "secret-1");
        app.post_login_checks();
        return shown().of(Box::Question);
    }

  private slots:
    void init() {
        // Each test starts the main window it needs.
        open({.user = std::nullopt, .show = false});
        world().add_account("boss", "secret-1", "Admin");
        world().add_account("mgr", "secret-1", "Manager");
        world().add_account("cash", "secret-1", "Cashier");
    }

    // Each row that expects silence breaks a single condition, so a failing row names the
    // condition that no longer holds.
    void conditions_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("sale");  // none, live, voided, yesterday
        QTest::addColumn<bool>("cashed_up");
        QTest::addColumn<bool>("asked_today");
        QTest::addColumn<bool>("asks");
        // clang-format off
        QTest::newRow("17:00, manager")      << "2026-12-15T17:00:00" << "mgr"  << "live"      << false << false << true;
        QTest::newRow("admin late evening")  << "2026-12-15T22:30:00" << "boss" << "live"      << false << false << true;
        // One second before the limit; with the 17:00:00 row this pins the start of the evening to
        // 17:00 itself, included.
        QTest::newRow("16:59 is too early")  << "2026-12-15T16:59:59" << "mgr"  << "live"      << false << false << false;
        QTest::newRow("cashier never")       << "2026-12-15T18:00:00" << "cash" << "live"      << false << false << false;
        QTest::newRow("no sale today")       << "2026-12-15T18:00:00" << "mgr"  << "none"      << false << false << false;
        QTest::newRow("only a voided sale")  << "2026-12-15T18:00:00" << "mgr"  << "voided"    << false << false << false;
        QTest::newRow("sale was yesterday")  << "2026-12-15T18:00:00" << "mgr"  << "yesterday" << false << false << false;
        QTest::newRow("already cashed up")   << "2026-12-15T18:00:00" << "mgr"  << "live"      << true  << false << false;
        QTest::newRow("already asked today") << "2026-12-15T18:00:00" << "mgr"  << "live"      << false << true  << false;
        // clang-format on
    }
    void conditions() {
        QFETCH(QString, moment);
        QFETCH(QString, user);
        QFETCH(QString, sale);
        QFETCH(bool, cashed_up);
        QFETCH(bool, asked_today);
        QFETCH(bool, asks);
        if (sale == "yesterday") {
            // This clock ends with the block, so the sale falls on 14 December and the sign-in
            // below on the 15th.
            clock::FixedClock before("2026-12-14T12:00:00");
            sell_today(false);
        }
        clock::FixedClock at(moment.toStdString());
        if (sale == "live" || sale == "voided") sell_today(sale == "voided");
        if (cashed_up) ex("INSERT INTO cash_ups(business_date) VALUES('2026-12-15')");
        // The same setting the program writes when it asks, as the check at the end of this test
        // shows.
        if (asked_today) set_setting("eod_prompt_date", "2026-12-15");
        App app;
        // Compares the whole list, so a question asked twice fails as well as a missing or
        // reworded one.
        QCOMPARE(sign_in_as(user, app), asks ? QStringList{kQuestion} : QStringList{});
        if (asks) {
            QCOMPARE(get_setting("eod_prompt_date").value_or(""), std::string("2026-12-15"));
        }
    }

    void comes_once_a_day_whatever_the_answer_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void comes_once_a_day_whatever_the_answer() {
        QFETCH(bool, answer);
        clock::FixedClock at("2026-12-15T17:05:00");
        sell_today(false);
        App app;
        // Queued beforehand, because the question comes up inside sign_in_as().
        shown().answers = {answer};
        QCOMPARE(sign_in_as("mgr", app).size(), 1);
        QCOMPARE(find<QLabel>(app.content_area(), "pageHeader")->text(), QString("📊  Dashboard"));
        // "Yes" opened the day close, and the request was used up doing so.
        QVERIFY(!app.session.open_cashup_tab);
        // Both answers leave the Dashboard showing, so only the tab tells them apart: 1 after
        // "yes", 0 after "no".
        QCOMPARE(app.content_area()->findChild<QTabWidget*>("dashboardTabs")->currentIndex(),
                 answer ? 1 : 0);
        app.sign_out();
        settle();
        // An Admin would be asked at this hour too, so the silence shows that the day's mark
        // counts for the whole till and not for each user.
        QCOMPARE(sign_in_as("boss", app), QStringList{});
    }

    void yes_opens_the_dashboard_from_another_page() {
        clock::FixedClock at("2026-12-15T19:00:00");
        sell_today(false);
        App app;
        // Plain sign_in(), not sign_in_as(): the checks must wait until the till has moved to
        // another page, or the question would be spent on the Dashboard.
        sign_in(app, "mgr", "secret-1");
        app.select("🛒  Point of Sale", Page::PointOfSale);
        settle();
        shown().answers = {true};
        app.post_login_checks();
        settle();
        QCOMPARE(find<QLabel>(app.content_area(), "pageHeader")->text(), QString("📊  Dashboard"));
        QTabWidget* reports = app.content_area()->findChild<QTabWidget*>("reportTabs");
        // Compared by caption, so the test does not depend on the position of the report among the
        // tabs.
        QCOMPARE(sub_tab_captions(reports)[reports->currentIndex()], QString("Day / Cash-up"));
        QVERIFY(!app.session.open_cashup_tab);
    }
};

QTEST_MAIN(ReminderTest)
#include "reminder_test.moc"
