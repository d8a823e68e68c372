// The Day / Cash-up tab driven as a manager closing the day: the Z report and the lists,
// the cash-up (recorded once, coloured by its variance, refusals storing nothing), and the
// void of a sale with its reason and approval (each refusal writing nothing).
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/reports/day_cashup_tab.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::add_product;
using duvarin::testing::count_rows;
using duvarin::testing::line_for;
using duvarin::testing::stock_of;

namespace {

// Every row the day close or a void could touch, as text: a refusal must leave it as it was.
TableSnapshot snapshot() {
    // The audit log is among the tables, so a refusal that only left a log entry would also show
    // as a difference. A further table that the day close or a void comes to write must be named
    // here, or the comparisons cannot see it.
    return snapshot_tables({"sales", "products", "stock_adjustments", "cash_ups", "audit_log"});
}

// Label and value are joined by a space, and the position in the list is the number in the widget
// names. The tests rely on those positions: 0 is the transactions, 1 the cash sales, 7 the voids,
// 8 the refunds and 9 the cash refunded.
QStringList zreport_texts(QWidget* tab) {
    QStringList out;
    for (int i = 0; i < 10; ++i)
        out << find<QLabel>(tab, QString("zLabel%1").arg(i))->text() + " " +
                   find<QLabel>(tab, QString("zValue%1").arg(i))->text();
    return out;
}

}  // namespace

// Each test starts from the two sales made in init, builds the tab, works its fields and buttons
// by object name, and then checks both the screen and the database. Messages and questions are
// recorded by shown(), which also holds the answers to give, so reasons and logins have to be
// queued before the click that asks for them. Expected figures all follow from the seed: 5,000
// cash for two soaps and 4,000 by card for one rice.
class DayCashupTabTest : public ScreenHost {
    Q_OBJECT
    std::int64_t soap = 0, rice = 0;
    // The receipt references find the sales again, both as rows of the list and in SQL.
    std::string soap_ref, rice_ref;

    // The list is looked up by name on each call, so no test keeps a pointer to it while the day
    // is shown again.
    QTreeView* sales_list(QWidget* tab) { return at<QTreeView>(tab, "voidSalesList"); }

  private slots:
    void init() {
        // The clock stands at this moment for the sales as well as for the tab, which opens on the
        // same day. With a running clock the seeded sales and the dates in the tests would drift
        // apart.
        open(
            {.user = SessionUser{"owner", "Owner Name", "Admin"}, .moment = "2026-06-30T14:05:09"});
        // One manager has a full name and the other has none, which the approval test needs to see
        // what is stored in each case.
        world().add_account("boss", "boss-pass-1", "Manager", "Boss Lady");
        world().add_account("kim", "kim-pass-1", "Manager");
        soap = add_product({.name = "Soap", .price = 2500, .stock = 10});
        rice = add_product({.name = "Rice", .price = 4000, .stock = 10});
        // The order matters for the lists, which show the newest first: the rice sale is made last
        // and leads. Stock is now 8 soaps and 9 rice.
        soap_ref = complete_sale({line_for(soap, 2)}, {.paid = 5000, .served_by = "amy"}).ref;
        rice_ref = complete_sale({line_for(rice, 1)}, {.method = "Card", .served_by = "bob"}).ref;
    }

    void shows_the_days_figures_and_live_sales() {
        // This third sale is voided before the tab is built. If it still counted, there would be 3
        // transactions and a total of 13,000 instead of 2 and 9,000.
        std::string gone = complete_sale({line_for(rice, 1)}, {.served_by = "bob"}).ref;
        // void_sale takes the row id while complete_sale gives the reference, hence the lookup
        // between them.
        void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {gone})->integer("id"), "x", duvarin::testing::manager_approval("Boss"));
        auto* tab = build<DayCashupTab>();
        QCOMPARE(at<QLineEdit>(tab, "dayDateEntry")->text(), QString("2026-06-30"));
        QCOMPARE(zreport_texts(tab),
                 (QStringList{"Transactions: 2", "Cash sales: UGX 5,000", "Mobile Money: UGX 0",
                              "Card / Bank: UGX 4,000", "Other (credit/split): UGX 0",
                              "Total sales: UGX 9,000", "Discounts given: UGX 0",
                              "Voids: 1  (UGX 4,000)", "Refunds: 0  (UGX 0)",
                              "Cash refunded: UGX 0"}));
        auto* cashiers = at<QTreeView>(tab, "byCashierList");
        QCOMPARE(column_texts(cashiers, 0), (QStringList{"amy", "bob"}));
        QCOMPARE(column_texts(cashiers, 2), (QStringList{"UGX 5,000", "UGX 4,000"}));
        QCOMPARE(at<QGroupBox>(tab, "cashupGroup")->title(), QString(" End-of-day cash-up "));
        // Until a cash-up is recorded, the result label explains how the expected cash is
        // reckoned.
        QCOMPARE(at<QLabel>(tab, "cashupResultLabel")->text(),
                 QString("Expected cash = opening float + cash sales − cash refunds."));
        // Newest first, the voided one left out.
        QCOMPARE(column_texts(sales_list(tab), 0),
                 (QStringList{QString::fromStdString(rice_ref), QString::fromStdString(soap_ref)}));
        QCOMPARE(column_texts(sales_list(tab), 1), (QStringList{"UGX 4,000", "UGX 5,000"}));
        QCOMPARE(column_texts(sales_list(tab), 2), (QStringList{"Card", "Cash"}));
        QCOMPARE(column_texts(sales_list(tab), 3), (QStringList{"bob", "amy"}));

        // Another day, typed with blanks around it: nothing sold, no cashier list.
        type(tab, "dayDateEntry", " 2026-06-29 ");
        click(tab, "dayShowButton");
        // Showing the day also writes the date back into the field without its blanks.
        QCOMPARE(at<QLineEdit>(tab, "dayDateEntry")->text(), QString("2026-06-29"));
        QCOMPARE(zreport_texts(tab).front(), QString("Transactions: 0"));
        // The void belongs to the 30th and must not appear on the day before.
        QCOMPARE(zreport_texts(tab)[7], QString("Voids: 0  (UGX 0)"));
        // With nothing to list, the cashier list is not created at all, so the lookup has to give
        // null; an empty list would fail here.
        QVERIFY(!find<QTreeView>(tab, "byCashierList"));
        QCOMPARE(sales_list(tab)->model()->rowCount(), 0);
        // A day without sales is an ordinary answer and brings up no message.
        QVERIFY(shown().all().isEmpty());
    }

    // A sale with no cashier is not put with a user who is really called "-".
    void sales_without_a_cashier_stand_apart_from_every_name() {
        // Three soaps make 7,500 and two rice 8,000, figures that differ from the seeded ones so
        // that each row can be told by its amount.
        complete_sale({line_for(soap, 3)}, {.served_by = ""});
        complete_sale({line_for(rice, 2)}, {.served_by = "-"});
        auto* tab = build<DayCashupTab>();
        auto* cashiers = at<QTreeView>(tab, "byCashierList");
        // The rows run from the highest takings to the lowest. Were the empty name shown as "-"
        // and grouped with the real one, a single row of 15,500 with two sales would stand here.
        QCOMPARE(column_texts(cashiers, 0), (QStringList{"-", "(no cashier)", "amy", "bob"}));
        QCOMPARE(column_texts(cashiers, 1), (QStringList{"1", "1", "1", "1"}));
        QCOMPARE(column_texts(cashiers, 2),
                 (QStringList{"UGX 8,000", "UGX 7,500", "UGX 5,000", "UGX 4,000"}));
    }

    void cash_up_is_recorded_once_and_coloured_by_its_variance() {
        auto* tab = build<DayCashupTab>();
        // The float of 1,000 plus 5,000 of cash sales gives 6,000 expected; the card sale stays
        // out of the drawer.
        type(tab, "cashupFloatEntry", "1,000");
        type(tab, "cashupCountedEntry", "6,000.5");
        click(tab, "cashupRecordButton");
        QVERIFY(shown().all().isEmpty());
        auto* line = at<QLabel>(tab, "cashupResultLabel");
        // The count of 6,000.5 is printed without its half, and a variance of 0.5 is below one
        // unit and therefore green.
        QCOMPARE(line->text(),
                 QString("Expected UGX 6,000   ·   Counted UGX 6,000   ·   Variance UGX 0"));
        QVERIFY(line->styleSheet().contains(GREEN));
        auto row = q1("SELECT * FROM cash_ups");
        QCOMPARE(row->text("business_date"), std::string("2026-06-30"));
        // The cash-up row carries the full name, while the audit entry checked below goes by the
        // user name.
        QCOMPARE(row->text("cashier"), std::string("Owner Name"));
        QCOMPARE(row->real("expected_cash"), 6000.0);
        // The stored variance keeps the half that the line on the screen leaves out.
        QCOMPARE(row->real("variance"), 0.5);
        QCOMPARE(count_rows("audit_log", "action='Cash-up' AND username='owner'"), 1);

        // A second click cannot store the same count again.
        auto* record = at<QPushButton>(tab, "cashupRecordButton");
        QVERIFY(!record->isEnabled());
        // The click goes straight to the button, and Qt does not pass it on while the button is
        // disabled. The row count then proves that nothing was stored.
        QTest::mouseClick(record, Qt::LeftButton);
        QCOMPARE(count_rows("cash_ups"), 1);

        // Shown again, the day takes a new count: one short is red.
        click(tab, "dayShowButton");
        QVERIFY(at<QPushButton>(tab, "cashupRecordButton")->isEnabled());
        QCOMPARE(at<QLabel>(tab, "cashupResultLabel")->text(),
                 QString("Expected cash = opening float + cash sales − cash refunds."));
        type(tab, "cashupFloatEntry", "1000");
        type(tab, "cashupCountedEntry", "5999");
        click(tab, "cashupRecordButton");
        // The label is fetched again, since the one held from before the day was shown anew may no
        // longer be the one on screen.
        line = at<QLabel>(tab, "cashupResultLabel");
        QCOMPARE(line->text(),
                 QString("Expected UGX 6,000   ·   Counted UGX 5,999   ·   Variance UGX -1"));
        QVERIFY(line->styleSheet().contains(RED));
        // A recount is added as a second row; the first cash-up stays as it was recorded.
        QCOMPARE(count_rows("cash_ups"), 2);
    }

    // A soap of today's cash sale comes back for cash: the refund shows, the drawer is
    // expected to hold that much less, and the sale can no longer be voided.
    void a_cash_refund_lowers_the_expected_cash() {
        // The result is used without a check, which holds because init has just made this sale and
        // nothing has been returned from it.
        ReturnableSale s = *find_sale_for_return(soap_ref);
        return_sale({.sale_id = s.sale_id,
                     .lines = {{s.lines.at(0).sale_item_id, 1, true}},
                     .reason = "Changed mind",
                     .refund_to = "Cash",
                     .served_by = "amy"});
        auto* tab = build<DayCashupTab>();
        const QStringList z = zreport_texts(tab);
        // The sale keeps its full 5,000 here. The refund stands in rows of its own and is taken
        // off only when the expected cash is reckoned: 1,000 + 5,000 - 2,500 = 3,500.
        QCOMPARE(z[1], QString("Cash sales: UGX 5,000"));
        QCOMPARE(z[8], QString("Refunds: 1  (UGX 2,500)"));
        QCOMPARE(z[9], QString("Cash refunded: UGX 2,500"));
        // One soap of two came back, and even this partial return takes the sale off the list of
        // those that can be voided.
        QCOMPARE(column_texts(sales_list(tab), 0), QStringList{QString::fromStdString(rice_ref)});
        type(tab, "cashupFloatEntry", "1000");
        type(tab, "cashupCountedEntry", "3500");
        click(tab, "cashupRecordButton");
        QCOMPARE(at<QLabel>(tab, "cashupResultLabel")->text(),
                 QString("Expected UGX 3,500   ·   Counted UGX 3,500   ·   Variance UGX 0"));
        QCOMPARE(q1("SELECT cash_refunds FROM cash_ups")->real("cash_refunds"), 2500.0);
    }

    void a_cash_up_of_a_user_without_full_name_stores_the_user_name() {
        // The signed-in user is replaced before the tab is built, so the tab never works with the
        // owner from init.
        session.user = SessionUser{"kim", "", "Manager"};
        auto* tab = build<DayCashupTab>();
        // Nothing counted against 5,000 of cash sales gives a variance of -5,000. It is recorded
        // like any other, with no warning for the blank fields.
        click(tab, "cashupRecordButton");  // both blank: 0 and 0
        auto row = q1("SELECT * FROM cash_ups");
        QCOMPARE(row->text("cashier"), std::string("kim"));
        QCOMPARE(row->real("opening_float"), 0.0);
        QCOMPARE(row->real("variance"), -5000.0);
    }

    void unreadable_float_or_count_stores_nothing_data() {
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("counted");
        QTest::newRow("letters in the float") << "abc" << "5000";
        // Text after a readable number refuses the whole entry; the 5,000 in front of it is not
        // used.
        QTest::newRow("letters in the count") << "1000" << "5,000 UGX";
        // A negative count is a number, yet it gets the same sentence as letters do.
        QTest::newRow("negative count") << "1000" << "-50";
    }
    void unreadable_float_or_count_stores_nothing() {
        QFETCH(QString, opening);
        QFETCH(QString, counted);
        auto* tab = build<DayCashupTab>();
        // Taken after the tab is built and before the click, so the comparison covers just what
        // the click does.
        const TableSnapshot before = snapshot();
        type(tab, "cashupFloatEntry", opening);
        type(tab, "cashupCountedEntry", counted);
        click(tab, "cashupRecordButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{"Enter numbers for the float and count."});
        QCOMPARE(snapshot(), before);
        QVERIFY(at<QPushButton>(tab, "cashupRecordButton")->isEnabled());
        // What was typed stays in the field and the button stays usable, so the manager can
        // correct the entry.
        QCOMPARE(at<QLineEdit>(tab, "cashupCountedEntry")->text(), counted);
    }

    void void_without_a_selection_asks_nothing() {
        auto* tab = build<DayCashupTab>();
        const TableSnapshot before = snapshot();
        click(tab, "voidButton");
        // Looking at everything that was shown, and finding this one sentence, proves that neither
        // the reason nor the approval was asked for. The next check adds that it came as a plain
        // information box.
        QCOMPARE(shown().all(), QStringList{"Select a sale to void."});
        QCOMPARE(shown().of(Box::Info), QStringList{"Select a sale to void."});
        QCOMPARE(snapshot(), before);
    }

    void void_without_a_reason_asks_no_approval_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("reason");
        // A cancelled question and one confirmed with no text are different answers, and both have
        // to stop the void.
        QTest::newRow("cancelled") << true << QString();
        QTest::newRow("empty") << false << QString();
        QTest::newRow("blanks") << false << QString("   ");
    }
    void void_without_a_reason_asks_no_approval() {
        QFETCH(bool, cancel);
        QFETCH(QString, reason);
        auto* tab = build<DayCashupTab>();
        const TableSnapshot before = snapshot();
        select_row(sales_list(tab), QString::fromStdString(soap_ref));
        // An empty optional stands for Cancel, while an optional holding an empty string stands
        // for OK with nothing typed.
        shown().texts = {cancel ? std::nullopt : std::optional<QString>(reason)};
        // A valid login is ready although it must not be asked for. If the void went on without a
        // reason, it would then succeed and the snapshot would show it.
        shown().logins = {{"boss", "boss-pass-1"}};
        click(tab, "voidButton");
        QCOMPARE(shown().all(), QStringList{"Reason for voiding this sale?"});
        QCOMPARE(snapshot(), before);
        QCOMPARE(sales_list(tab)->model()->rowCount(), 2);
    }

    void refused_approval_voids_nothing() {
        auto* tab = build<DayCashupTab>();
        const TableSnapshot before = snapshot();
        select_row(sales_list(tab), QString::fromStdString(soap_ref));
        shown().texts = {QString("wrong item")};
        // The account exists and may approve; only the password is wrong.
        shown().logins = {{"boss", "not-the-password"}};
        click(tab, "voidButton");
        QCOMPARE(shown().all(), (QStringList{"Reason for voiding this sale?",
                                             "Approve void of this sale",
                                             "Not a valid manager/admin login."}));
        // The wrong password is counted against the approver, and only that is written.
        QCOMPARE(q1("SELECT username || ' | ' || action || ' | ' || details AS a FROM audit_log "
                    "ORDER BY id DESC")
                     ->text("a"),
                 std::string("boss | Sign-in failed | boss (wrong approval)"));
        // The snapshot includes the audit log, so the one entry just checked is removed first.
        // Whatever else the refused void had written would still make the comparison fail.
        ex("DELETE FROM audit_log WHERE action = 'Sign-in failed'");
        QCOMPARE(snapshot(), before);
        // Ten soaps less the two sold: nothing has gone back on the shelf.
        QCOMPARE(stock_of(soap), 8.0);
        QVERIFY(at<QPushButton>(tab, "voidButton")->isEnabled());
    }

    void approved_void_returns_stock_and_shows_the_day_again_data() {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("voided_by");
        // The approver is recorded and not the signed-in owner: by full name where there is one,
        // otherwise by user name as in the next row.
        QTest::newRow("full name") << "boss" << "boss-pass-1" << "Boss Lady";
        QTest::newRow("no full name: user name") << "kim" << "kim-pass-1" << "kim";
    }
    void approved_void_returns_stock_and_shows_the_day_again() {
        QFETCH(QString, manager);
        QFETCH(QString, password);
        QFETCH(QString, voided_by);
        auto* tab = build<DayCashupTab>();
        select_row(sales_list(tab), QString::fromStdString(soap_ref));
        // The blanks around the reason are there to be dropped; the sale has to store "wrong item"
        // alone.
        shown().texts = {QString(" wrong item ")};
        shown().logins = {{manager, password}};
        click(tab, "voidButton");
        QCOMPARE(shown().all(), (QStringList{"Reason for voiding this sale?",
                                             "Approve void of this sale",
                                             "Sale voided and stock returned."}));
        auto sale = q1("SELECT * FROM sales WHERE sale_ref=?", {soap_ref});
        QCOMPARE(sale->integer("voided"), std::int64_t{1});
        QCOMPARE(sale->text("void_reason"), std::string("wrong item"));
        QCOMPARE(QString::fromStdString(sale->text("voided_by")), voided_by);
        // The two soaps of this sale go back, 8 + 2 = 10, while the rice of the other sale stays
        // at 9.
        QCOMPARE(stock_of(soap), 10.0);
        QCOMPARE(stock_of(rice), 9.0);
        // The tab has read the day again by itself, without a click on Show: the sale has left the
        // list and moved from the transactions to the voids.
        QCOMPARE(column_texts(sales_list(tab), 0), QStringList{QString::fromStdString(rice_ref)});
        QCOMPARE(zreport_texts(tab).front(), QString("Transactions: 1"));
        QCOMPARE(zreport_texts(tab)[7], QString("Voids: 1  (UGX 5,000)"));
        QVERIFY(at<QPushButton>(tab, "voidButton")->isEnabled());
    }

    void a_sale_voided_meanwhile_shows_the_sentence_and_changes_nothing_more() {
        auto* tab = build<DayCashupTab>();
        select_row(sales_list(tab), QString::fromStdString(soap_ref));
        shown().texts = {QString("wrong item")};
        shown().logins = {{"boss", "boss-pass-1"}};
        // The id is read before the click because the callback below needs it while the approval
        // is still open.
        const std::int64_t id = q1("SELECT id FROM sales WHERE sale_ref=?", {soap_ref})->integer("id");
        // Declared out here and filled inside the callback. A snapshot taken before the click
        // would contain the sale as not yet voided, and the other till's work would count as a
        // change made by this one.
        TableSnapshot before;
        // This runs after the sale was selected and the reason given but before this tab does its
        // own void, so the tab is acting on a list that is out of date.
        shown().while_approving = [&] {  // another till voids it first
            void_sale(id, "double entry", duvarin::testing::manager_approval("Other Till"));
            before = snapshot();
        };
        click(tab, "voidButton");
        QCOMPARE(shown().of(Box::Error), QStringList{"This sale is already voided."});
        QVERIFY(shown().of(Box::Info).isEmpty());
        QCOMPARE(snapshot(), before);
        QCOMPARE(stock_of(soap), 10.0);  // returned once
        // The first void keeps its approver; Boss Lady's later approval does not overwrite it.
        QCOMPARE(q1("SELECT voided_by FROM sales WHERE id=?", {id})->text("voided_by"),
                 std::string("Other Till"));
        // The list is left as it was: the sale still shows.
        QCOMPARE(sales_list(tab)->model()->rowCount(), 2);
    }
};

QTEST_MAIN(DayCashupTabTest)
#include "day_cashup_tab_test.moc"
