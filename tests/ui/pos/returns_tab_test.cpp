// The Returns tab driven as a cashier would: a receipt scanned, quantities typed in the
// lines, the money back, the credit note; refusals that leave everything as it was, the
// manager asked above the limit, a second press while the first is handled, the keys and
// the fit at the counter's display sizes.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/sales/receipt.h"
#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/fit_check.h"
#include "tests/ui/support/page_fit.h"
#include "tests/ui/support/readme_table.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/tab_order.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/pos/return_keys.h"
#include "ui/pos/return_lines_model.h"
#include "ui/pos/returns_tab.h"
#include "ui/shell/app.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::add_product;
using duvarin::testing::line_for;
using duvarin::testing::stock_of;

namespace {

// Everything a return writes: a refused one leaves it as it was.
TableSnapshot return_snapshot() {
    // A refusal is compared with these tables alone, so a table that a return starts to write has
    // to be added here, or a refused return could change it without a test noticing.
    return snapshot_tables({"returns", "return_items", "products", "product_batches",
                            "stock_adjustments", "sale_item_lots", "sales", "debt_payments",
                            "store_credit"});
}

// Prints each fault and hands the list back unchanged, so it can sit inside a QCOMPARE. A
// comparison of two lists of different length reports the lengths but not the texts, which would
// hide what does not fit.
QStringList faults_named(const QStringList& faults) {
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    return faults;
}

}  // namespace

// Most tests take the same path: ring up a sale, build the tab, scan the receipt, type quantities,
// choose a reason, press "Complete return", then compare the screen, the messages gathered in
// shown() and the database. Logins a dialog will need are queued in shown() before the press that
// asks for them.
class ReturnsTabTest : public ScreenHost {
    Q_OBJECT

    ReturnsTab* tab = nullptr;
    // Product ids, set again by init() and by the tests that open a second world. In the sale they
    // are always rows 0, 1 and 2 of the lines: sugar, soap, then the service.
    std::int64_t sugar = 0, soap = 0, cut = 0;

    // Yesterday's cash sale of three items: sugar, soap and a haircut (a service).
    static SaleDetails paid_in_cash() {
        // 20,000 covers the total of 2 × 4,000 + 2,500 + 5,000 = 15,500, so nothing is owed and a
        // refund is handed back in full.
        SaleDetails d;
        d.paid = 20000.0;
        return d;
    }
    QString yesterdays_sale(const SaleDetails& d = paid_in_cash()) {
        // The clock is fixed for the life of this local. The sale is completed and its number
        // copied before it goes out of scope, so the sale is dated 29 June while what the test
        // does afterwards is dated by the moment given to open().
        clock::FixedClock yesterday("2026-06-29T17:30:00");
        // Tests address these lines by position, in typed rows and in s.lines[1], so the order
        // here must stay as it is.
        return QString::fromStdString(
            complete_sale({line_for(sugar, 2), line_for(soap, 1), line_for(cut, 1)}, d).ref);
    }
    void build_tab() {
        tab = build<ReturnsTab>();
        // The focus checks and typed keys need an active window. In a helper, a failed QVERIFY
        // returns from the helper but not from the calling test, which goes on with the failure
        // already recorded.
        QVERIFY(QTest::qWaitForWindowActive(window()));
    }
    // A scanner's characters, then its Enter.
    void scan(const QString& ref) { keys(tab, "returnRefEntry", ref, Qt::Key_Return); }
    QTreeView* lines() { return at<QTreeView>(tab, "returnLinesList"); }
    // Arrows to the row, then the quantity typed and Enter, as at the counter.
    void type_qty(int row, const QString& qty) {
        QTreeView* l = lines();
        l->setFocus();
        QTRY_VERIFY(l->hasFocus());
        // Ten presses at most: if the arrows do not move the current row, the loop ends and the
        // comparison below fails instead of the test hanging. With no current index the row is -1,
        // so Down is what gets pressed.
        for (int i = 0; i < 10 && l->currentIndex().row() < row; ++i)
            QTest::keyClick(l, Qt::Key_Down);
        for (int i = 0; i < 10 && l->currentIndex().row() > row; ++i)
            QTest::keyClick(l, Qt::Key_Up);
        QCOMPARE(l->currentIndex().row(), row);
        // The focus widget is looked up again for each character, because the first one may open
        // an editor in the cell that must receive the rest.
        for (QChar c : qty) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Waits for the focus to come back to the list, so keys a test sends next, such as Space,
        // meet the list with the typed row still current.
        QTRY_VERIFY(l->hasFocus());
    }
    QString figures() { return label_text(tab, "returnFigures"); }
    QPushButton* complete() { return at<QPushButton>(tab, "returnCompleteButton"); }
    // A missing box is an expected answer here, so the lookup is one that may give null.
    bool sale_shown() { return find<QWidget>(tab, "returnSaleBox") != nullptr; }

  private slots:
    // Qt Test runs this before each test and before each data row, so the stock figures below
    // start from 10 whatever ran earlier.
    void init() {
        open({.user = SessionUser{"amina", "Amina N", "Cashier"}, .moment = "2026-06-30T14:05:09"});
        // The price includes the VAT: two of these count as 8,000 in the sale's total of 15,500,
        // with nothing added on top.
        sugar = add_product({.name = "Sugar 1kg", .price = 4000, .stock = 10, .vat = true});
        soap = add_product({.name = "Soap", .price = 2500, .stock = 10});
        // A service has no stock to take from, so it sells at stock 0, and its line has nothing to
        // put back on a shelf.
        cut = add_product({.name = "Haircut", .price = 5000, .stock = 0, .kind = "Service"});
        tab = nullptr;
    }

    // The walk at the counter: yesterday's receipt scanned, one soap back, cash refunded,
    // the credit note shown and printable, the soap on the shelf again.
    void one_item_of_yesterdays_sale_comes_back() {
        const QString ref = yesterdays_sale();
        build_tab();
        // The receipt entry has the focus from the start, so a scanner can write into it without a
        // click.
        QCOMPARE(QApplication::focusWidget(), at<QWidget>(tab, "returnRefEntry"));
        QVERIFY(!sale_shown());
        scan(ref);
        QVERIFY(sale_shown());
        QCOMPARE(label_text(tab, "returnSaleTitle"), "Sale " + ref + " of 2026-06-29");
        QCOMPARE(label_text(tab, "returnSaleFacts"),
                 QString("Walk-in · paid by Cash · total UGX 15,500"));
        // A receipt that is found empties the entry, ready for the next scan; one that is not
        // found stays there to be corrected, as an_unknown_receipt_is_said_and_kept_to_correct
        // checks.
        QCOMPARE(at<QLineEdit>(tab, "returnRefEntry")->text(), QString());
        QCOMPARE(column_texts(lines(), ReturnLinesModel::Item),
                 (QStringList{"Sugar 1kg", "Soap", "Haircut"}));
        QCOMPARE(column_texts(lines(), ReturnLinesModel::CanReturn), (QStringList{"2", "1", "1"}));
        QCOMPARE(column_texts(lines(), ReturnLinesModel::Each),
                 (QStringList{"4,000", "2,500", "5,000"}));
        // The lines take the keyboard at once, on the first line's Return cell.
        QVERIFY(lines()->hasFocus());
        QCOMPARE(lines()->currentIndex().column(), int(ReturnLinesModel::Return));
        QCOMPARE(figures(), QString("Type in the Return column how many of each item come back."));

        type_qty(1, "1");
        QCOMPARE(column_texts(lines(), ReturnLinesModel::Return), (QStringList{"0", "1", "0"}));
        // One soap at 2,500; the lines left at 0 add nothing.
        QCOMPARE(figures(), QString("Give back UGX 2,500 in cash."));
        choose(tab, "returnReasonCombo", "Changed mind");
        choose(tab, "returnRefundCombo", "Cash");
        click(tab, "returnCompleteButton");

        // Nothing of any kind was shown: no warning, no question and no request for approval.
        QCOMPARE(shown().all(), QStringList{});
        // The sale took the soap from 10 to 9 and the return brings it back to 10. The sugar stays
        // at 10 - 2 = 8, since none of it came back.
        QCOMPARE(stock_of(soap), 10.0);
        QCOMPARE(stock_of(sugar), 8.0);
        auto r = q1("SELECT * FROM returns");
        // The number carries the day of the return, 30 June, not that of the sale, and then a
        // three-digit count.
        QCOMPARE(QString::fromStdString(r->text("return_ref")), QString("R20260630-001"));
        QCOMPARE(QString::fromStdString(r->text("reason")), QString("Changed mind"));
        QCOMPARE(QString::fromStdString(r->text("served_by")), QString("amina"));
        QCOMPARE(r->real("refund"), 2500.0);
        QCOMPARE(QString::fromStdString(r->text("refund_method")), QString("Cash"));
        QCOMPARE(label_text(tab, "returnDoneLine"),
                 QString("✓ Return R20260630-001 recorded. Give back UGX 2,500 in cash."));
        const QString note = at<QPlainTextEdit>(tab, "creditNoteBox")->toPlainText();
        // The box must show exactly what the core writes for this return, so the screen and a
        // print made from it cannot differ.
        QCOMPARE(note, QString::fromStdString(*credit_note_text("R20260630-001")));
        QVERIFY(note.contains("Credit note: R20260630-001"));
        // Ready for the next customer, the credit note's Print under the cashier's hand.
        QVERIFY(!sale_shown());
        QVERIFY(at<QPushButton>(tab, "printCreditNoteButton")->hasFocus());
        QCOMPARE(column_texts(at<QTreeView>(tab, "returnsList"), 0), QStringList{"R20260630-001"});

        // The same soap a second time: the screen shows none left, and the return refuses.
        scan(ref);
        QVERIFY(sale_shown());
        QCOMPARE(column_texts(lines(), ReturnLinesModel::Returned), (QStringList{"0", "1", "0"}));
        QCOMPARE(column_texts(lines(), ReturnLinesModel::CanReturn), (QStringList{"2", "0", "1"}));
        QVERIFY(label_text(tab, "returnSaleFacts")
                    .endsWith("Returned before: R20260630-001 — UGX 2,500 in all"));
        // The cell takes a 1 even with none left to return; the refusal comes from the press, not
        // from the typing.
        type_qty(1, "1");
        choose(tab, "returnReasonCombo", "Changed mind");
        // Taken after the typing and just before the press, so a difference can come from the
        // press alone.
        const TableSnapshot before = return_snapshot();
        click(tab, "returnCompleteButton");
        QCOMPARE(shown().of(Box::Warning),
                 QStringList{"All of Soap on " + ref + " was already returned."});
        QCOMPARE(return_snapshot(), before);
        QVERIFY(sale_shown());

        // F7 from anywhere on the tab prints the credit note made.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
        // The print window is looked up after the key, and its preview must match the note read
        // earlier, although a sale is on the screen again and a return was refused in between.
        auto* print = find<QDialog>(tab, "printWindow");
        QVERIFY(print);
        QCOMPARE(find<QPlainTextEdit>(print, "printPreview")->toPlainText(), note);
    }

    // Refused by the return itself: its sentence is shown and nothing changes, on the
    // database or on the screen.
    void a_refusal_changes_nothing_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("qty");
        // Empty means the combo is left untouched, which is how a cashier who forgot the reason
        // presses the button.
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("meanwhile");    // another till takes the soap back first
        QTest::addColumn<QString>("sentence");  // %1: the receipt
        // clang-format off
        QTest::newRow("beyond what is left, on a screen read before")
            << 1 << "1" << "Damaged" << true << "All of Soap on %1 was already returned.";
        // Two sugars were sold, so 3 is one too many.
        QTest::newRow("more than was sold")
            << 0 << "3" << "Damaged" << false << "Only 2 of Sugar 1kg can still be returned on %1.";
        // Typing 0 still goes through the cell like any other quantity, but leaves every line at
        // nothing.
        QTest::newRow("nothing typed")
            << 0 << "0" << "Damaged" << false << "Choose the quantity of at least one line to return.";
        QTest::newRow("no reason")
            << 0 << "1" << "" << false << "Choose a reason for the return.";
        // The test writes no note for any row; it is this reason that makes one necessary.
        QTest::newRow("other without a note")
            << 0 << "1" << "Other" << false << "Say in the note why the goods came back.";
        // clang-format on
    }
    void a_refusal_changes_nothing() {
        QFETCH(int, row);
        QFETCH(QString, qty);
        QFETCH(QString, reason);
        QFETCH(bool, meanwhile);
        QFETCH(QString, sentence);
        const QString ref = yesterdays_sale();
        build_tab();
        scan(ref);
        type_qty(row, qty);
        if (!reason.isEmpty()) choose(tab, "returnReasonCombo", reason);
        if (meanwhile) {
            // The return goes straight through the core, so the tab is not told of it and still
            // shows one soap to return. lines[1] is the soap, from the order the sale was rung up
            // in.
            ReturnableSale s = *find_sale_for_return(ref.toStdString());
            return_sale(
                {s.sale_id, {{s.lines[1].sale_item_id, 1, true}}, "Damaged", "", "Cash", "joy"});
        }
        const QString before_figures = figures();
        // Taken after the other till's return, so what that one wrote counts as the state to be
        // kept.
        const TableSnapshot before = return_snapshot();
        click(tab, "returnCompleteButton");
        // replace() leaves the sentences without %1 as they are, whereas arg() would warn about a
        // missing place for its argument.
        QCOMPARE(shown().of(Box::Warning), QStringList{QString(sentence).replace("%1", ref)});
        QCOMPARE(return_snapshot(), before);
        QVERIFY(sale_shown());
        // What was typed stays in the cell, so the cashier can correct the cause and press again
        // without entering the quantity anew.
        QCOMPARE(lines()->model()->index(row, ReturnLinesModel::Return).data().toString(), qty);
        QCOMPARE(figures(), before_figures);
        // The button is disabled while a return is handled, so a refusal has to enable it again or
        // the sale could not be retried.
        QVERIFY(complete()->isEnabled());
        QVERIFY(!find<QWidget>(tab, "returnDoneBox"));
    }

    // Above the limit a manager approves first; a wrong login returns nothing.
    void above_the_limit_a_manager_approves_data() {
        // The limit is 4,000 and a sugar costs 4,000: one is exactly at the limit and asks nobody,
        // two come to 8,000 and need approval.
        QTest::addColumn<int>("sugars");
        QTest::addColumn<QStringList>("logins");  // "name:password"
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("messages");
        // A dash stands for a return that was recorded with no approver, which the test reads from
        // a null approved_by.
        QTest::addColumn<QString>("approved_by");  // empty: nothing returned
        const QString reason = "Approve refund of UGX 8,000";
        const QStringList refused{"Not a valid manager/admin login."};
        // clang-format off
        QTest::newRow("at the limit, nobody asked")
            << 1 << QStringList{} << QStringList{} << QStringList{} << "-";
        QTest::newRow("a manager approves")
            << 2 << QStringList{"boss:approve-boss"} << QStringList{reason} << QStringList{} << "boss";
        QTest::newRow("a wrong password")
            << 2 << QStringList{"boss:guess"} << QStringList{reason} << refused << "";
        // The password is right this time; it is the Cashier role that may not approve.
        QTest::newRow("a cashier's login")
            << 2 << QStringList{"amina:till-pass"} << QStringList{reason} << refused << "";
        // clang-format on
    }
    void above_the_limit_a_manager_approves() {
        QFETCH(int, sugars);
        QFETCH(QStringList, logins);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, messages);
        QFETCH(QString, approved_by);
        // Without this account the cashier's row would be refused for an unknown user instead of
        // for her role.
        world().add_account("amina", "till-pass", "Cashier", "Amina N");
        save_return_limit("4,000", duvarin::testing::manager_approval("boss"), "owner");
        const QString ref = yesterdays_sale();
        build_tab();
        scan(ref);
        QCOMPARE(label_text(tab, "returnLimitNote"),
                 QString("A refund above UGX 4,000 needs a manager's password."));
        type_qty(0, QString::number(sugars));
        choose(tab, "returnReasonCombo", "Damaged");
        // The first section is the name and everything after the first colon is the password, so
        // "boss:a:b" would give "boss" and "a:b". The logins are queued now because the approval
        // is asked for during the click below.
        for (const QString& l : logins)
            shown().logins.push_back({l.section(':', 0, 0), l.section(':', 1)});
        const TableSnapshot before = return_snapshot();
        click(tab, "returnCompleteButton");
        QCOMPARE(shown().of(Box::Approval), asked);
        QCOMPARE(shown().of(Box::ApprovalMessage), messages);
        QCOMPARE(shown().of(Box::Warning), QStringList{});
        // A refused approval ends here: the tables are as before, and the sale is still shown with
        // the button ready for another try.
        if (approved_by.isEmpty()) {
            QCOMPARE(return_snapshot(), before);
            QVERIFY(sale_shown());
            QVERIFY(complete()->isEnabled());
            return;
        }
        // The sale left 8 in stock, so one sugar back makes 9 and two make 10.
        QCOMPARE(stock_of(sugar), 8.0 + sugars);
        auto r = q1("SELECT approved_by FROM returns");
        QVERIFY(r);
        QCOMPARE(r->is_null("approved_by") ? QString("-")
                                           : QString::fromStdString(r->text("approved_by")),
                 approved_by);
    }

    // A second press (or a call) while the first is being handled returns nothing more.
    void a_second_press_while_busy_returns_once() {
        // Two sugars refund 8,000, well above this limit, so the return stops at the approval and
        // gives the test a moment at which the first press is still being handled.
        save_return_limit("1,000", duvarin::testing::manager_approval("boss"), "owner");
        const QString ref = yesterdays_sale();
        build_tab();
        scan(ref);
        type_qty(0, "2");
        choose(tab, "returnReasonCombo", "Damaged");
        // A second login is queued on purpose: a second return that slipped through would find its
        // approval and show up in the counts, instead of failing for want of a login.
        shown().logins = {{"boss", "approve-boss"}, {"boss", "approve-boss"}};
        int approvals = 0;
        shown().while_approving = [&] {
            // The first call sees 0 and goes on; a later one returns at once. A nested approval is
            // thus counted for the check below but does not start yet another round.
            if (approvals++) return;
            QVERIFY(!complete()->isEnabled());
            // The click tests the disabled button, while the direct call goes round the button and
            // tests that complete_return() itself refuses to start while busy.
            QTest::mouseClick(complete(), Qt::LeftButton);
            tab->complete_return();
        };
        click(tab, "returnCompleteButton");
        QCOMPARE(approvals, 1);
        QCOMPARE(duvarin::testing::count_rows("returns"), 1);
        QCOMPARE(stock_of(sugar), 10.0);
        // Pressed again once done: the sale is gone from the screen, nothing to return.
        tab->complete_return();
        // Called with no sale on the screen, it must do nothing at all, not even warn.
        QCOMPARE(duvarin::testing::count_rows("returns"), 1);
        QCOMPARE(shown().of(Box::Warning), QStringList{});
    }

    // What the money does, said before the return as the return does it.
    void the_money_back_is_said_as_it_will_go_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("said");
        // The credit rows expect this list too: a sale on account names cash as its original
        // method.
        const QStringList cash{"Cash", "Original method (Cash)", "Store credit"};
        const QStringList momo{"Cash", "Original method (Mobile Money)", "Store credit"};
        // clang-format off
        QTest::newRow("cash sale")
            << "Cash" << 20000.0 << "Original method (Cash)" << cash
            << "Give back UGX 2,500 in cash.";
        QTest::newRow("mobile money")
            << "Mobile Money" << 15500.0 << "Original method (Mobile Money)" << momo
            << "Give back UGX 2,500 by Mobile Money.";
        QTest::newRow("store credit")
            << "Cash" << 20000.0 << "Store credit" << cash
            << "Give back UGX 2,500 as store credit.";
        // Nothing was paid, so the whole 15,500 is owed and the soap's 2,500 fits inside the debt.
        QTest::newRow("credit, all owed")
            << "Credit / Account" << 0.0 << "Cash" << cash
            << "UGX 2,500 comes off what is still owed; nothing is handed back.";
        // 15,500 - 14,000 leaves 1,500 owed. The refund of 2,500 clears that first, and the
        // remaining 1,000 is handed back.
        QTest::newRow("credit, part owed")
            << "Credit / Account" << 14000.0 << "Cash" << cash
            << "UGX 1,500 comes off what is still owed, then give back UGX 1,000 in cash.";
        // clang-format on
    }
    void the_money_back_is_said_as_it_will_go() {
        QFETCH(QString, method);
        QFETCH(double, paid);
        QFETCH(QString, choice);
        QFETCH(QStringList, offered);
        QFETCH(QString, said);
        SaleDetails d;
        d.method = method.toStdString();
        d.paid = paid;
        // The name is the same for all rows, so they differ just in method, payment and refund
        // choice.
        d.customer_name = "Okello";
        const QString ref = yesterdays_sale(d);
        build_tab();
        scan(ref);
        auto* combo = at<QComboBox>(tab, "returnRefundCombo");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        // The whole list is compared in order, so an extra choice fails the test as surely as a
        // missing one.
        QCOMPARE(items, offered);
        type_qty(1, "1");
        choose(tab, "returnReasonCombo", "Wrong item");
        choose(tab, "returnRefundCombo", choice);
        // The reason has no part in this sentence, but the press below would be refused without
        // one.
        QCOMPARE(figures(), said);
        click(tab, "returnCompleteButton");
        QCOMPARE(shown().all(), QStringList{});
        QCOMPARE(duvarin::testing::count_rows("returns"), 1);
    }

    // More than a line can still give back is said before the press, as the return says it.
    void too_many_is_said_before_the_press() {
        const QString ref = yesterdays_sale();
        build_tab();
        scan(ref);
        type_qty(0, "3");
        // The same limit as in the refusal, but without the receipt number, since the sale is on
        // the screen.
        QCOMPARE(figures(), QString("Only 2 of Sugar 1kg can still be returned."));
        // The new quantity takes the place of the 3 instead of following it, so the cell holds 2,
        // not 32, and the figures go back to a refund of 2 × 4,000.
        type_qty(0, "2");
        QCOMPARE(figures(), QString("Give back UGX 8,000 in cash."));
    }

    void an_unknown_receipt_is_said_and_kept_to_correct() {
        // One sale exists, so the lookup fails because the number does not match and not because
        // there is nothing to find. The last step then finds this same sale.
        yesterdays_sale();
        build_tab();
        scan("S20260629-0009");
        QVERIFY(!sale_shown());
        QCOMPARE(
            label_text(tab, "returnNotice"),
            QString("⚠️ No sale has the receipt number 'S20260629-0009'. Check the number on "
                    "the receipt, or choose the sale in the day's list below."));
        auto* entry = at<QLineEdit>(tab, "returnRefEntry");
        // The wrong number is selected whole, so the next scan or typing replaces it without any
        // deleting.
        QCOMPARE(entry->selectedText(), QString("S20260629-0009"));
        QVERIFY(shown().all().isEmpty());
        // Typed by hand, in small letters with blanks: found.
        scan(" s20260629-001 ");
        QVERIFY(sale_shown());
    }

    // The day's sales, voided ones marked and not returnable, and the day's returns with
    // their credit notes printed again.
    void the_days_lists() {
        const QString old = yesterdays_sale();
        // Rung up under the clock of open(), so this sale and the next belong to 30 June while the
        // first belongs to the day before.
        const QString today = QString::fromStdString(complete_sale({line_for(soap, 1)}, {}).ref);
        const QString voided = QString::fromStdString(complete_sale({line_for(sugar, 1)}, {}).ref);
        void_sale(find_sale_for_return(voided.toStdString())->sale_id, "rang twice",
                  duvarin::testing::manager_approval("boss"));
        // Made before the tab is built, so the lists must show it from the database when they are
        // first filled.
        ReturnableSale s = *find_sale_for_return(old.toStdString());
        return_sale(
            {s.sale_id, {{s.lines[1].sale_item_id, 1, true}}, "Damaged", "", "Cash", "amina"});
        build_tab();
        auto* sales = at<QTreeView>(tab, "returnSalesList");
        QCOMPARE(label_text(tab, "returnSalesHeading"), QString("Sales of 2026-06-30"));
        // The voided sale was rung up last and comes first: the list runs from the newest to the
        // oldest.
        QCOMPARE(column_texts(sales, 0), (QStringList{voided, today}));
        QCOMPARE(column_texts(sales, 4), (QStringList{"✕ voided", ""}));
        // The return stands under the day it was made, although the sale it belongs to is from the
        // day before.
        QCOMPARE(column_texts(at<QTreeView>(tab, "returnsList"), 1), QStringList{old});

        // Enter on a voided sale shows it, marked, with nothing to type and no return.
        select_row(sales, voided);
        sales->setFocus();
        QTest::keyClick(sales, Qt::Key_Return);
        QVERIFY(sale_shown());
        QVERIFY(
            label_text(tab, "returnSaleTitle").endsWith("✕ voided, nothing on it can be returned"));
        QVERIFY(!complete()->isEnabled());
        // The button being disabled is not enough: the Return cells must not open for typing
        // either.
        QVERIFY(!(lines()->model()->flags(lines()->model()->index(0, ReturnLinesModel::Return)) &
                  Qt::ItemIsEditable));

        // Yesterday's list: the sale shows returned, and a double click shows it.
        at<QLineEdit>(tab, "returnDayEntry")->setText("2026-06-29");
        // Setting the text is enough to refill the lists, with no Enter pressed.
        QCOMPARE(column_texts(sales, 0), QStringList{old});
        QCOMPARE(column_texts(sales, 4), QStringList{"↩ returned"});
        // Empty because the return of this sale was made on the 30th; the sale is still marked as
        // returned in its own day's list.
        QCOMPARE(column_texts(at<QTreeView>(tab, "returnsList"), 0), QStringList{});
        // visualRect() is in the viewport's coordinates, so the mouse events go to the viewport
        // and not to the view.
        const QPoint centre = sales->visualRect(sales->model()->index(0, 0)).center();
        // An item view accepts a double click on the item it last saw pressed, so a single click
        // has to come first, as it does with a real mouse.
        QTest::mouseClick(sales->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(sales->viewport(), Qt::LeftButton, {}, centre);
        QCOMPARE(label_text(tab, "returnSaleTitle"), "Sale " + old + " of 2026-06-29");
        QCOMPARE(column_texts(lines(), ReturnLinesModel::Returned), (QStringList{"0", "1", "0"}));
        QCOMPARE(column_texts(lines(), ReturnLinesModel::CanReturn), (QStringList{"2", "0", "1"}));
        QVERIFY(label_text(tab, "returnSaleFacts")
                    .endsWith("Returned before: R20260630-001 — UGX 2,500 in all"));

        // Today's returns: Enter prints the credit note again, marked a reprint.
        type(tab, "returnDayEntry", "2026-06-30");
        auto* returns = at<QTreeView>(tab, "returnsList");
        select_row(returns, "R20260630-001");
        returns->setFocus();
        QTest::keyClick(returns, Qt::Key_Return);
        auto* print = find<QDialog>(tab, "printWindow");
        QVERIFY(print);
        QVERIFY(
            find<QPlainTextEdit>(print, "printPreview")->toPlainText().contains("** REPRINT **"));
        // A date that is none is refused in the core's words.
        keys(tab, "returnDayEntry", "x", Qt::Key_Return);
        QCOMPARE(shown().of(Box::Warning), QStringList{"Date must be a date like 2026-12-31."});
    }

    // Space ticks "To stock" off: the soap comes back written off, not on the shelf; a
    // service line has no tick.
    void space_keeps_a_line_off_the_shelf() {
        const QString ref = yesterdays_sale();
        build_tab();
        scan(ref);
        QAbstractItemModel* m = lines()->model();
        // Goods go back to the shelf unless the cashier says otherwise.
        QCOMPARE(m->index(1, ReturnLinesModel::ToStock).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        // An invalid value, unlike Unchecked, means the cell has no check box at all.
        QVERIFY(!m->index(2, ReturnLinesModel::ToStock).data(Qt::CheckStateRole).isValid());
        type_qty(1, "1");
        // type_qty() leaves row 1 current, so Space acts on the soap.
        QTest::keyClick(lines(), Qt::Key_Space);
        QCOMPARE(m->index(1, ReturnLinesModel::ToStock).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        type_qty(2, "1");
        QTest::keyClick(lines(), Qt::Key_Space);  // the service line stays as it is
        QVERIFY(!m->index(2, ReturnLinesModel::ToStock).data(Qt::CheckStateRole).isValid());
        choose(tab, "returnReasonCombo", "Damaged");
        click(tab, "returnCompleteButton");
        QCOMPARE(shown().all(), QStringList{});
        // The sale took one of 10 and the returned soap was not put back, so 9 remain.
        QCOMPARE(stock_of(soap), 9.0);
        // Both returned lines count here: the soap that was kept off the shelf and the service,
        // which has no stock to go to.
        QCOMPARE(duvarin::testing::count_rows("return_items", "restocked=0"), 2);
    }

    void the_readme_lists_the_keys_of_the_code() {
        QStringList code;
        // Each key becomes "key | what it does", and the lists are compared in order, so a key
        // added, reworded or moved in return_keys() needs the same change in the README table.
        for (const ReturnKey& k : return_keys())
            code << QString::fromUtf8(k.key) + " | " + QString::fromUtf8(k.does);
        QCOMPARE(readme_table_rows("## Taking goods back"), code);
        for (const ReturnKey& k : return_keys()) {
            // Keys listed without a shortcut are checked against the README alone; for the others
            // the name shown must be the one Qt gives the shortcut.
            if (!k.shortcut) continue;
            QCOMPARE(QKeySequence(k.shortcut).toString(), QString::fromUtf8(k.key));
        }
    }

    // F2 from anywhere on the tab goes back to the receipt number, its text chosen so a
    // scan replaces it.
    void f2_goes_back_to_the_receipt_number() {
        const QString ref = yesterdays_sale();
        build_tab();
        scan(ref);
        QVERIFY(lines()->hasFocus());
        // setText() selects nothing, so the selection checked below must come from F2. The key is
        // sent to the lines to show that it works away from the entry.
        at<QLineEdit>(tab, "returnRefEntry")->setText("S1");
        QTest::keyClick(lines(), Qt::Key_F2);
        auto* entry = at<QLineEdit>(tab, "returnRefEntry");
        QVERIFY(entry->hasFocus());
        QCOMPARE(entry->selectedText(), QString("S1"));
        QCOMPARE(entry->toolTip(),
                 QString("F2: scan or type the receipt number · Enter shows the sale"));
    }

    // Tab goes in reading order from the receipt number through the sale to the lists.
    void tab_goes_in_reading_order() {
        // Opens a second world over the one from init(), so the products are added again and their
        // new ids replace the old ones before the sale is rung up. The window stays hidden because
        // the whole app is started instead of the tab alone.
        open({.moment = "2026-06-30T14:05:09", .show = false});
        world().add_account("grace", "till-pass", "Cashier", "Grace N");
        sugar = add_product({.name = "Sugar 1kg", .price = 4000, .stock = 10});
        soap = add_product({.name = "Soap", .price = 2500, .stock = 10});
        cut = add_product({.name = "Haircut", .price = 5000, .stock = 0, .kind = "Service"});
        const QString ref = yesterdays_sale();
        start_app("grace", "till-pass", Page::PointOfSale, QSize(1024, 768));
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        QVERIFY(open_tabs(app->content_area(), {"↩ Returns"}));
        tab = at<ReturnsTab>(app.get(), "returnsTab");
        scan(ref);
        int reached = 0;
        fit_window(app.get(), QSize(1024, 768));  // the shown sale laid out
        const QStringList faults =
            tab_order_faults(tab, at<QWidget>(tab, "returnRefEntry"), 100, &reached);
        QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join("\n")));
        // A chain that ended after a few widgets could be free of faults as well, so a minimum
        // number of stops is asked for.
        QVERIFY2(reached >= 12, qPrintable(QString::number(reached)));
    }

    // On the page at the counter's sizes: the tab's name among the others, the receipt
    // entry, the lines with their figures and "Complete return" in reach with whole text,
    // nothing scrolling sideways.
    void it_fits_the_counters_display_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("business");
        QTest::newRow("1024x768, restaurant") << QSize(1024, 768) << "Restaurant / Bar";
        QTest::newRow("960x640, shop") << QSize(960, 640) << "General Retail";
        QTest::newRow("960x640, restaurant") << QSize(960, 640) << "Restaurant / Bar";
    }
    void it_fits_the_counters_display() {
        QFETCH(QSize, size);
        QFETCH(QString, business);
        open({.business = business.toStdString(), .moment = "2026-06-30T14:05:09", .show = false});
        world().add_account("grace", "till-pass", "Cashier", "Grace N");
        // Long names and high prices make the widest texts the lines and figures have to hold.
        sugar =
            add_product({.name = "Cooking oil Golden Fry 5 litres", .price = 48500, .stock = 50});
        soap = add_product({.name = "Solar lantern with charger", .price = 185000, .stock = 50});
        cut = add_product({.name = "Delivery", .price = 5000, .stock = 0, .kind = "Service"});
        SaleDetails d;
        d.method = "Credit / Account";
        d.customer_name = "Kampala Youth NGO";
        // The total is 2 × 48,500 + 185,000 + 5,000 = 287,000, which leaves 187,000 owed. The
        // lantern returned below is worth 185,000, so its refund comes entirely off the debt.
        d.paid = 100000.0;
        const QString ref = yesterdays_sale(d);
        start_app("grace", "till-pass", Page::PointOfSale, size);
        QVERIFY(QTest::qWaitForWindowActive(app.get()));
        app->setMinimumSize(size);
        fit_window(app.get(), size);
        // A layout that needs more room would push the window beyond the size asked for, and the
        // fit checks would then measure a larger display than the counter has.
        QCOMPARE(app->size(), size);
        QVERIFY(open_tabs(app->content_area(), {"↩ Returns"}));
        tab = at<ReturnsTab>(app.get(), "returnsTab");
        // The row of tabs is checked before a sale is shown, within the whole window, as it
        // belongs to the page and not to this tab.
        QCOMPARE(faults_named(fit_faults(app.get(), {"posTabs"})), QStringList{});
        scan(ref);
        type_qty(1, "1");
        settle();
        QCOMPARE(
            faults_named(fit_faults(
                tab,
                {"returnRefEntry", "returnFindButton", "returnSaleTitle", "returnLinesList",
                 "returnReasonCombo", "returnRefundCombo", "returnFigures", "returnCompleteButton"},
                Reach::ScrollBarAllowed)),
            QStringList{});
        QCOMPARE(faults_named(page_fit_faults(tab, size)), QStringList{});
        choose(tab, "returnReasonCombo", "Damaged");
        click(tab, "returnCompleteButton");
        QCOMPARE(shown().all(), QStringList{});
        // Completing the return replaces the sale with the credit note, a different layout, so the
        // fit is checked a second time.
        QCOMPARE(faults_named(
                     fit_faults(tab, {"returnDoneLine", "printCreditNoteButton", "creditNoteBox"},
                                Reach::ScrollBarAllowed)),
                 QStringList{});
        QCOMPARE(faults_named(page_fit_faults(tab, size)), QStringList{});
    }
};

QTEST_MAIN(ReturnsTabTest)
#include "returns_tab_test.moc"
