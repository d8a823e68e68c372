// The agency page driven as an agent would: each transaction type's effect on the
// balances, the commission box, transfer, day close, accounts, opening cash and the
// commission rates; every refusal leaves every balance and table as it was.
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/agency/commission_bands.h"
#include "core/agency/float_accounts.h"
#include "core/agency/float_txns.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "tests/ui/support/fit_check.h"
#include "tests/ui/support/focus_order.h"
#include "tests/ui/support/page_fit.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/agency/agency_rules.h"
#include "ui/agency/transfer_window.h"
#include "ui/shell/app.h"
#include "ui/widgets/column_fit.h"
#include "tests/support/shop.h"
#include "ui/widgets/flat_button.h"
#include "ui/widgets/form_parts.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// The same texts appear in the type box and are stored in txn_type, so they have to match on both
// sides, brackets included. Today's list shows them with the bracketed part cut off.
const QString DEPOSIT = "Customer deposit (cash in)", WITHDRAWAL = "Customer withdrawal (cash out)",
              BUY = "Buy float (top-up)", SELL = "Sell float", COMMISSION = "Commission received",
              ADJUST = "Adjustment (+/-)";

// Every row a float operation may write, as text.
TableSnapshot snapshot() {
    // Settings and the audit log are not part of this, so an equal snapshot says nothing about
    // them.
    return snapshot_tables({"float_accounts", "float_txns", "float_checks", "float_comm_bands"});
}

// Looks at active accounts only and dereferences the result, so it can be asked just about a line
// that has not been removed.
double balance_of(const char* name) {
    return q1("SELECT balance FROM float_accounts WHERE name=? AND active=1", {name})->real("balance");
}

std::int64_t txn_count() {
    return q1("SELECT COUNT(*) AS n FROM float_txns")->integer("n");
}

// Writes the balance straight into the table without a transaction, so starting balances do not
// show up in the day's count.
void set_balance(std::int64_t id, double amount) {
    ex("UPDATE float_accounts SET balance=? WHERE id=?", {amount, id});
}

}  // namespace

// Qt Test runs init before each test slot, and a slot with a twin ending in _data once for each
// row of it. A test usually prepares the store, opens the page, queues the answers to coming boxes
// in shown(), clicks, and then compares the boxes, the balances and a snapshot of the tables.
class AgencyPageTest : public ScreenHost {
    Q_OBJECT
    std::int64_t mtn = 0, airtel = 0, drawer = 0;

    // Call this after the store is prepared, since the figures and captions are read while the
    // page is being built.
    void open_page() { start_app("amina", "secret-1", Page::Agency, QSize(1100, 720)); }
    // The next approval asked is given by a manager.
    void approve_next() {
        // The login has to be queued before the click that asks for it. Tests that expect a
        // refusal for want of approval leave this call out.
        duvarin::testing::manager_approval("grace");
        shown().logins = {{"grace", "approve-grace"}};
    }
    QWidget* content() { return app->content_area(); }
    // Lets pending events finish first, so a window just opened is found and one just closed is
    // gone. Gives null when there is none, which the tests use to check closing.
    QDialog* dialog(const char* name) {
        settle();
        return app->findChild<QDialog*>(name);
    }
    // For the page's flat buttons, which are clicked with a real mouse event. The ordinary push
    // buttons go through click.
    void press(const char* flat) {
        QTest::mouseClick(at<FlatButton>(content(), flat), Qt::LeftButton);
        settle();
    }
    // Fills in the whole form and records. The account is chosen explicitly because the form
    // starts on another line, and the reference is fixed so that the stored row can be checked for
    // it.
    void record(const QString& type_, const QString& amount, const QString& commission,
                const QString& account = "MTN Float") {
        choose(content(), "floatAccountCombo", account);
        choose(content(), "floatTypeCombo", type_);
        type(content(), "floatAmountEntry", amount);
        type(content(), "floatCommissionEntry", commission);
        type(content(), "floatRefEntry", "0772 123456");
        press("floatRecordButton");
    }
    // Tiles are found by position: 0 is the cash in the drawer, 3 the commission earned and 4 the
    // number of transactions. Labels are looked up afresh on each call because recording builds
    // the page again.
    QString tile(int i) {
        settle();
        auto values = content()->findChildren<QLabel*>("kpiValue");
        return values.at(i)->text();
    }

  private slots:
    // Gives each test the same start: two e-float lines and the drawer, one signed-up user, and a
    // clock held at 10:04:09 on 15 December 2026.
    void init() {
        // The main window is the screen here; the host window stays unseen.
        open({.business = "Mobile Money / Agent Banking",
              .moment = "2026-12-15T10:04:09",
              .show = false});
        world().add_account("amina", "secret-1", "Manager");
        mtn = add_float_account("MTN Float", 0, "MTN");
        airtel = add_float_account("Airtel Money", 0, "Airtel");
        drawer = cash_account_id();
        // All expected amounts below are reckoned from these three: 500,000 and 200,000 on the
        // lines and 300,000 in the drawer.
        set_balance(mtn, 500000);
        set_balance(airtel, 200000);
        set_balance(drawer, 300000);
        seed_commission_bands();  // the first suggestion would write them
    }

    // Books through the core functions and then checks what a freshly opened page makes of the
    // records.
    void page_shows_figures_balances_and_todays_list() {
        record_float_txn(mtn, DEPOSIT.toStdString(), 20000, 225, "0772 1", "", "amina");
        // No commission is given, because for this type the amount is itself the commission: 1,200
        // appears in both columns of the list.
        record_float_txn(mtn, COMMISSION.toStdString(), 1200, Value(), "", "", "amina");
        transfer_float(mtn, airtel, 10000, 0, "", "amina");
        open_page();
        // The deposit of 20,000 came in as cash, so the drawer goes from 300,000 to 320,000.
        QCOMPARE(tile(0), QString("UGX 320,000"));
        QCOMPARE(tile(1), QString("UGX 20,000"));
        QCOMPARE(tile(2), QString("UGX 0"));
        // 225 on the deposit plus the 1,200 received.
        QCOMPARE(tile(3), QString("UGX 1,425"));
        // Three calls, but four transactions, since a transfer writes one row for each side.
        QCOMPARE(tile(4), QString("4"));

        auto* balances = at<QTreeView>(content(), "floatBalancesList");
        // E-float lines come first, sorted by name, with the drawer last. The day-close fields are
        // numbered in the same order.
        QCOMPARE(column_texts(balances, 0),
                 (QStringList{"Airtel Money", "MTN Float", "Cash drawer"}));
        QCOMPARE(column_texts(balances, 1), (QStringList{"E-float", "E-float", "Cash"}));
        // The first line stands at 500,000 - 20,000 + 1,200 - 10,000 = 471,200. The 225 earned on
        // the deposit is recorded but not added to the balance.
        QCOMPARE(column_texts(balances, 2),
                 (QStringList{"UGX 210,000", "UGX 471,200", "UGX 320,000"}));

        auto* today = at<QTreeView>(content(), "floatTodayList");
        // The clock stands still, so the four rows share one time; the columns below show that the
        // latest booking still comes first.
        QCOMPARE(column_texts(today, 0), QStringList(4, "10:04"));
        QCOMPARE(column_texts(today, 2),
                 (QStringList{"Transfer in ← MTN Float", "Transfer out → Airtel Money",
                              "Commission received", "Customer deposit"}));
        QCOMPARE(column_texts(today, 3),
                 (QStringList{"UGX 10,000", "UGX 10,000", "UGX 1,200", "UGX 20,000"}));
        // A commission of nothing is left blank here, while the tiles write out "UGX 0".
        QCOMPARE(column_texts(today, 4), (QStringList{"", "", "UGX 1,200", "UGX 225"}));
        QCOMPARE(column_texts(today, 5), (QStringList{"", "", "", "0772 1"}));

        // The form starts on the first e-float line and the first type.
        QCOMPARE(at<QComboBox>(content(), "floatAccountCombo")->currentText(),
                 QString("Airtel Money"));
        QCOMPARE(at<QComboBox>(content(), "floatTypeCombo")->currentText(), DEPOSIT);
        QCOMPARE(at<QComboBox>(content(), "floatProviderCombo")->currentText(), QString("MTN"));
        QVERIFY(shown().all().isEmpty());
    }

    // With both e-float lines removed, the account box still needs a valid start, and the drawer
    // is the one account left.
    void without_an_e_float_line_the_form_starts_on_the_drawer() {
        // Removing a line takes a manager's approval, handed over directly here without a box. The
        // 500,000 still on it does not prevent the removal.
        remove_float_account(mtn, duvarin::testing::manager_approval("boss"));
        remove_float_account(airtel, duvarin::testing::manager_approval("boss"));
        open_page();
        QCOMPARE(at<QComboBox>(content(), "floatAccountCombo")->currentText(),
                 QString("Cash drawer"));
    }

    // The expected changes are signed and relative to the starting balances. An empty commission
    // asks for the automatic one.
    void each_type_moves_the_balances_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<double>("line");    // change of MTN Float
        QTest::addColumn<double>("cash");    // change of the drawer
        QTest::addColumn<double>("earned");  // commission recorded
        // clang-format off
        QTest::newRow("deposit, auto")        << DEPOSIT    << "20,000"  << ""     << -20000.0 << 20000.0 << 225.0;
        // The mirror of a deposit: the customer is paid 60,000 from the drawer and the line
        // receives the same amount.
        QTest::newRow("withdrawal, auto")     << WITHDRAWAL << "60000"   << ""     << 60000.0  << -60000.0 << 500.0;
        // The drawer pays for the float. No commission is suggested for buying, so an empty box
        // records 0.
        QTest::newRow("buy float, no auto")   << BUY        << "100000"  << ""     << 100000.0 << -100000.0 << 0.0;
        QTest::newRow("sell float")           << SELL       << "50000"   << ""     << -50000.0 << 50000.0 << 0.0;
        // Only the line moves, and the full amount also counts as commission earned.
        QTest::newRow("commission received")  << COMMISSION << "12000"   << ""     << 12000.0  << 0.0 << 12000.0;
        // A minus sign is allowed for this type alone and lowers the line without touching the
        // drawer.
        QTest::newRow("adjustment down")      << ADJUST     << "-5000"   << ""     << -5000.0  << 0.0 << 0.0;
        // The percentage is taken of the transaction's own amount: 2% of 125,000 is 2,500.
        QTest::newRow("percent of amount")    << DEPOSIT    << "125000"  << "2%"   << -125000.0 << 125000.0 << 2500.0;
        QTest::newRow("fixed amount")         << DEPOSIT    << "20000"   << " 500 " << -20000.0 << 20000.0 << 500.0;
        // A typed 0 is an answer and is kept, where an empty box would have given 225.
        QTest::newRow("zero overrides auto")  << DEPOSIT    << "20000"   << "0"    << -20000.0 << 20000.0 << 0.0;
        // clang-format on
    }
    void each_type_moves_the_balances() {
        QFETCH(QString, type);
        QFETCH(QString, amount);
        QFETCH(QString, commission);
        QFETCH(double, line);
        QFETCH(double, cash);
        QFETCH(double, earned);
        open_page();
        // Only an adjustment asks for a manager, so a login is queued for that row only.
        if (type == ADJUST) approve_next();
        record(type, amount, commission);
        // Compares all boxes shown, so an unexpected warning or question fails here too.
        QCOMPARE(shown().all(),
                 type == ADJUST ? QStringList{"Approve this adjustment"} : QStringList{});
        QCOMPARE(balance_of("MTN Float"), 500000 + line);
        QCOMPARE(balance_of("Cash drawer"), 300000 + cash);
        // The line that was not chosen must stay as it was.
        QCOMPARE(balance_of("Airtel Money"), 200000.0);
        auto row = q1("SELECT * FROM float_txns ORDER BY id DESC");
        // The full type text is stored, although the list shows it shortened.
        QCOMPARE(QString::fromStdString(row->text("txn_type")), type);
        QCOMPARE(row->real("commission"), earned);
        QCOMPARE(QString::fromStdString(row->text("ref")), QString("0772 123456"));
        QCOMPARE(QString::fromStdString(row->text("username")), QString("amina"));
        // The page was built again: the figures follow and the form is empty.
        QCOMPARE(at<QLineEdit>(content(), "floatAmountEntry")->text(), QString());
        QCOMPARE(at<QLineEdit>(content(), "floatCommissionEntry")->text(), QString());
        // The expected text goes through money as well, so this checks the amount and leaves the
        // format to other tests.
        QCOMPARE(tile(0), QString::fromStdString(money(300000 + cash)));
        QCOMPARE(tile(4), QString("1"));
    }

    // A double click must not book a deposit twice. The first record empties the form, so the
    // second click finds no amount and stops there.
    void a_second_click_after_a_record_records_nothing_more() {
        open_page();
        record(DEPOSIT, "20000", "");
        QVERIFY(shown().all().isEmpty());
        // Taken after the first record, so that the comparison covers only what the second click
        // might write.
        const TableSnapshot after_one = snapshot();
        press("floatRecordButton");  // the rebuilt form is empty
        QCOMPARE(shown().of(Box::Warning), QStringList{"Enter the amount."});
        QCOMPARE(snapshot(), after_one);
        QCOMPARE(txn_count(), 1);
    }

    // Covers three stages of refusal: text that is not a number, numbers below 0, and amounts the
    // balances cannot cover.
    void refusals_change_nothing_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("sentence");
        const QString numbers = NUMBERS_WARNING;
        // clang-format off
        QTest::newRow("letters in commission") << DEPOSIT << "20000" << "x"    << numbers;
        QTest::newRow("letters in amount")     << DEPOSIT << "abc"   << ""     << numbers;
        QTest::newRow("nan amount")            << DEPOSIT << "nan"   << ""     << numbers;
        QTest::newRow("inf amount")            << DEPOSIT << "inf"   << "500"  << numbers;
        QTest::newRow("nan commission")        << DEPOSIT << "20000" << "nan"  << numbers;
        // The part before the percent sign has to be a finite number as well.
        QTest::newRow("inf percent")           << DEPOSIT << "20000" << "inf%" << numbers;
        QTest::newRow("negative amount")       << DEPOSIT << "-20000" << ""    << "The amount cannot be below 0.";
        QTest::newRow("negative commission")   << DEPOSIT << "20000" << "-500" << "The commission cannot be below 0.";
        QTest::newRow("negative percent")      << DEPOSIT << "20000" << "-2%"  << "The commission cannot be below 0.";
        // An empty amount gets its own sentence, since nothing wrong was typed.
        QTest::newRow("no amount")             << DEPOSIT << ""      << ""     << "Enter the amount.";
        QTest::newRow("line too low")          << DEPOSIT << "900000" << ""    << "Not enough on MTN Float: balance UGX 500,000, this needs UGX 900,000.";
        // A withdrawal is paid in cash, so the drawer's 300,000 sets the limit and not the balance
        // of the line.
        QTest::newRow("drawer too low")        << WITHDRAWAL << "400000" << "" << "Not enough cash in the drawer: balance UGX 300,000, this needs UGX 400,000.";
        // One unit more than the balance: 500,000 - 500,001 would leave -1.
        QTest::newRow("adjustment below 0")    << ADJUST  << "-500001" << ""   << "Not enough on MTN Float: balance UGX 500,000, this needs UGX 500,001.";
        // clang-format on
    }
    void refusals_change_nothing() {
        QFETCH(QString, type);
        QFETCH(QString, amount);
        QFETCH(QString, commission);
        QFETCH(QString, sentence);
        open_page();
        // Taken before the form is filled in, so it would also show anything written by typing or
        // by the commission hint.
        const TableSnapshot before = snapshot();
        if (type == ADJUST) approve_next();
        record(type, amount, commission);
        // An adjustment is approved first and its balance checked afterwards, so the approval box
        // comes before the refusal.
        const QStringList asked =
            type == ADJUST ? QStringList{"Approve this adjustment", sentence} : QStringList{sentence};
        QCOMPARE(shown().all(), asked);
        QCOMPARE(shown().of(Box::Warning), QStringList{sentence});
        QCOMPARE(snapshot(), before);
        // The form keeps what was typed, to put it right.
        QCOMPARE(at<QLineEdit>(content(), "floatAmountEntry")->text(), amount);
        QCOMPARE(at<QLineEdit>(content(), "floatCommissionEntry")->text(), commission);
        QVERIFY(at<FlatButton>(content(), "floatRecordButton")->isEnabled());
    }

    // Changes one input at a time and reads the hint after each, without recording. The label can
    // be held in a variable because choosing and typing do not rebuild the page.
    void hint_follows_amount_type_and_account() {
        open_page();
        auto* hint = at<QLabel>(content(), "floatCommissionHint");
        choose(content(), "floatAccountCombo", "MTN Float");
        type(content(), "floatAmountEntry", "2000");
        QCOMPARE(hint->text(), QString("auto commission: UGX 100"));
        // Buying float earns nothing, so the hint is emptied and does not keep the 100 from
        // before.
        choose(content(), "floatTypeCombo", BUY);
        QCOMPARE(hint->text(), QString());
        choose(content(), "floatTypeCombo", WITHDRAWAL);
        type(content(), "floatAmountEntry", "60,000");
        QCOMPARE(hint->text(), QString("auto commission: UGX 500"));
        // Only the account changes. The same withdrawal of 60,000 earns 575 instead of 500,
        // because the bands depend on the account's provider.
        choose(content(), "floatAccountCombo", "Airtel Money");
        QCOMPARE(hint->text(), QString("auto commission: UGX 575"));
        choose(content(), "floatAccountCombo", "Cash drawer");  // no provider
        QCOMPARE(hint->text(), QString());
        choose(content(), "floatAccountCombo", "MTN Float");
        // Text that is not a number just clears the hint. The warning waits until the record
        // button is pressed, as the empty list of boxes confirms.
        type(content(), "floatAmountEntry", "lots");
        QCOMPARE(hint->text(), QString());
        QVERIFY(shown().all().isEmpty());
    }

    // A shop selling in KES sees KES in every caption and prompt naming money, and nowhere
    // UGX.
    void money_captions_name_the_business_currency() {
        // Set before the page is opened, because the captions are written while it is being built.
        set_setting("currency", "KES");
        open_page();
        QCOMPARE(label_text(content(), "floatAmountCaption"), QString("Amount (KES)"));
        QCOMPARE(tile(0), QString("KES 300,000"));
        choose(content(), "floatAccountCombo", "MTN Float");
        choose(content(), "floatTypeCombo", DEPOSIT);
        type(content(), "floatAmountEntry", "2000");
        QCOMPARE(label_text(content(), "floatCommissionHint"), QString("auto commission: KES 100"));
        // Goes through all labels on the page, so a caption with a fixed currency is caught even
        // if no check names it.
        for (QLabel* l : content()->findChildren<QLabel*>())
            QVERIFY2(!l->text().contains("UGX"), qPrintable(l->text()));

        press("floatTransferButton");
        QDialog* w = dialog("transferWindow");
        QVERIFY(w);
        auto* form = w->findChild<QFormLayout*>();
        QVERIFY(form);
        // The caption is reached through the form layout, as the label that belongs to the amount
        // field.
        auto* amount =
            qobject_cast<QLabel*>(form->labelForField(at<QLineEdit>(w, "transferAmountEntry")));
        QVERIFY(amount);
        QCOMPARE(amount->text(), QString("Amount (KES)"));
        w->close();
        settle();

        // No answer is queued, because only the wording of the prompt matters here.
        click(content(), "floatOpeningCashButton");
        QCOMPARE(shown().of(Box::Text),
                 QStringList{"Cash physically in the drawer right now (KES):\n"
                             "(book currently shows KES 300,000)"});

        click(content(), "floatRatesButton");
        QDialog* rates = dialog("commissionRatesWindow");
        QVERIFY(rates);
        // The currency stands in the column headings of the bands, so it is read from the model
        // and not from a label.
        QAbstractItemModel* bands = at<QTreeView>(rates, "ratesList")->model();
        QCOMPARE(bands->headerData(0, Qt::Horizontal).toString(), QString("From (KES)"));
        QCOMPARE(bands->headerData(1, Qt::Horizontal).toString(), QString("To (KES)"));
        rates->close();
    }

    // A fee is paid by the sending line on top of the amount, so the two lines together end up
    // 1,000 lower.
    void transfer_with_fee_moves_both_lines() {
        open_page();
        press("floatTransferButton");
        QDialog* w = dialog("transferWindow");
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QString("Transfer between accounts"));
        choose(w, "transferFromCombo", "MTN Float");
        choose(w, "transferToCombo", "Airtel Money");
        type(w, "transferAmountEntry", "100,000");
        type(w, "transferFeeEntry", "1000");
        type(w, "transferRefEntry", "TX-9");
        const std::int64_t before = txn_count();
        click(w, "transferButton");
        QVERIFY(shown().all().isEmpty());
        // The window closes by itself after a successful transfer and stays open after a refused
        // one.
        QVERIFY(!dialog("transferWindow"));
        // 500,000 - 100,000 - 1,000 = 399,000, while the receiving line gets the full 100,000.
        QCOMPARE(balance_of("MTN Float"), 399000.0);
        QCOMPARE(balance_of("Airtel Money"), 300000.0);
        QCOMPARE(balance_of("Cash drawer"), 300000.0);
        // One row out, one row in, and a third for the fee, which is booked as an adjustment.
        // Without a fee there would be two.
        QCOMPARE(txn_count(), before + 3);
        QCOMPARE(
            column_texts(at<QTreeView>(content(), "floatTodayList"), 2),
            (QStringList{"Adjustment", "Transfer in ← MTN Float", "Transfer out → Airtel Money"}));
    }

    // Here a negative amount and a negative fee share one sentence, as do all entries that are not
    // numbers.
    void transfer_refusals_keep_the_window_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("sentence");
        // clang-format off
        QTest::newRow("negative fee")  << "Airtel Money" << "1000"   << "-500" << TRANSFER_NEGATIVE_WARNING;
        QTest::newRow("negative amount") << "Airtel Money" << "-1000" << ""   << TRANSFER_NEGATIVE_WARNING;
        QTest::newRow("nan fee")       << "Airtel Money" << "1000"   << "nan"  << TRANSFER_NUMBERS_WARNING;
        QTest::newRow("letters")       << "Airtel Money" << "ten"    << ""     << TRANSFER_NUMBERS_WARNING;
        // A fee is typed and the amount left empty, so the fee alone does not make a transfer.
        QTest::newRow("no amount")     << "Airtel Money" << ""       << "100"  << "Enter the amount to transfer.";
        QTest::newRow("same line")     << "MTN Float"    << "1000"   << ""     << "Pick two different accounts.";
        // The amount alone would just fit into 500,000. The fee of 1 tips it over, which shows
        // that the two are checked together.
        QTest::newRow("fee too much")  << "Airtel Money" << "500000" << "1"    << "Not enough on MTN Float: balance UGX 500,000, this transfer needs UGX 500,001 (amount + fee).";
        // clang-format on
    }
    void transfer_refusals_keep_the_window() {
        QFETCH(QString, to);
        QFETCH(QString, amount);
        QFETCH(QString, fee);
        QFETCH(QString, sentence);
        open_page();
        press("floatTransferButton");
        QDialog* w = dialog("transferWindow");
        choose(w, "transferFromCombo", "MTN Float");
        choose(w, "transferToCombo", to);
        type(w, "transferAmountEntry", amount);
        type(w, "transferFeeEntry", fee);
        // Taken once the window is filled in, just before the click, so any difference comes from
        // the transfer itself.
        const TableSnapshot before = snapshot();
        click(w, "transferButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{sentence});
        QCOMPARE(snapshot(), before);
        // Finding the dialog comes first, so that w is used only while the window still exists.
        QVERIFY(dialog("transferWindow") && w->isVisible());
        QVERIFY(at<QPushButton>(w, "transferButton")->isEnabled());
    }

    // Closes the day in two steps: first with nothing usable typed, then with two of the three
    // lines counted. A line without a number is left out and does not stop the others.
    void day_close_skips_blanks_and_letters() {
        open_page();
        press("floatDayCloseButton");
        QDialog* w = dialog("dayCloseWindow");
        QVERIFY(w);
        // Lines in list order: Airtel Money, MTN Float, the drawer.
        QStringList labels;
        for (QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
        QVERIFY(labels.contains("Airtel Money (SIM/till balance)"));
        QVERIFY(labels.contains("Cash counted in drawer"));
        QVERIFY(labels.contains("book: UGX 300,000"));

        // Letters count as not filled in. As no other line has a number, the window asks for at
        // least one.
        type(w, "dayCloseEntry0", "two hundred");
        const TableSnapshot before = snapshot();
        click(w, "dayCloseButton");
        QCOMPARE(shown().all(), QStringList{"Type at least one actual balance."});
        QCOMPARE(snapshot(), before);
        QVERIFY(dialog("dayCloseWindow"));

        shown().clear();
        // The first field still holds its letters, so this close mixes a skipped line with two
        // counted ones.
        type(w, "dayCloseEntry1", "505,000");
        type(w, "dayCloseEntry2", " 295000 ");
        click(w, "dayCloseButton");
        QVERIFY(!dialog("dayCloseWindow"));
        // The difference is actual minus book. A surplus gets a plus sign in front, while a
        // shortage carries the minus inside the amount.
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Day close recorded (and logged):\n\n"
                             "MTN Float:  book UGX 500,000  →  actual UGX 505,000   (+UGX 5,000)\n"
                             "Cash drawer:  book UGX 300,000  →  actual UGX 295,000   (UGX -5,000)"});
        // The book balance is set to what was counted, so the next day starts from the real
        // figure.
        QCOMPARE(balance_of("MTN Float"), 505000.0);
        QCOMPARE(balance_of("Cash drawer"), 295000.0);
        QCOMPARE(balance_of("Airtel Money"), 200000.0);  // its letters were skipped
        // One check for each counted line and none for the skipped one.
        QCOMPARE(q1("SELECT COUNT(*) AS n FROM float_checks")->integer("n"), 2);
        QCOMPARE(tile(0), QString("UGX 295,000"));
    }

    // A negative count is a number, so it is refused with a warning where letters would be passed
    // over.
    void day_close_refuses_a_negative_count() {
        open_page();
        press("floatDayCloseButton");
        QDialog* w = dialog("dayCloseWindow");
        type(w, "dayCloseEntry2", "-1");
        const TableSnapshot before = snapshot();
        click(w, "dayCloseButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{"A counted balance cannot be below 0."});
        QCOMPARE(snapshot(), before);
        QVERIFY(dialog("dayCloseWindow"));
    }

    // Takes one account from being added through renaming to removal, with the refusals tried
    // along the way. Adding, renaming and removing rebuild the list, so the tree and its selection
    // are fetched again before each step.
    void accounts_are_added_renamed_and_removed() {
        open_page();
        const TableSnapshot before = snapshot();
        // Three refused attempts in a row: a blank name, an opening balance that is not a number,
        // and one below 0. The warnings are compared together, in this order.
        type(content(), "floatNewNameEntry", "   ");
        click(content(), "floatAddAccountButton");
        type(content(), "floatNewNameEntry", "Bank Agent");
        type(content(), "floatOpeningEntry", "nan");
        click(content(), "floatAddAccountButton");
        type(content(), "floatOpeningEntry", "-100");
        click(content(), "floatAddAccountButton");
        QCOMPARE(shown().of(Box::Warning),
                 (QStringList{"Enter the account name (e.g. MTN Float).",
                              "Enter the opening balance as a number.",
                              "The opening balance cannot be below 0."}));
        QCOMPARE(snapshot(), before);

        shown().clear();
        // Only the balance is typed again. The name from the earlier attempts is still in its box,
        // since a refusal leaves the form alone.
        type(content(), "floatOpeningEntry", "75,000");
        choose(content(), "floatProviderCombo", "Bank / other");
        click(content(), "floatAddAccountButton");
        QVERIFY(shown().all().isEmpty());
        QCOMPARE(balance_of("Bank Agent"), 75000.0);
        auto* balances = at<QTreeView>(content(), "floatBalancesList");
        QCOMPARE(column_texts(balances, 0),
                 (QStringList{"Airtel Money", "Bank Agent", "MTN Float", "Cash drawer"}));

        // Nothing is selected in the rebuilt list, so the button has no account to work on and
        // says so.
        click(content(), "floatRenameButton");
        QCOMPARE(shown().all(), QStringList{"Select an account line first."});
        shown().clear();
        select_row(at<QTreeView>(content(), "floatBalancesList"), "Bank Agent");
        // Queued as the answer to the text prompt that the rename button opens.
        shown().texts = {QString("Stanbic Agent")};
        click(content(), "floatRenameButton");
        QCOMPARE(shown().of(Box::Text), QStringList{"New name for this account:"});
        // The list is sorted by name again, so the renamed line moves below the others but stays
        // above the drawer.
        QCOMPARE(column_texts(at<QTreeView>(content(), "floatBalancesList"), 0),
                 (QStringList{"Airtel Money", "MTN Float", "Stanbic Agent", "Cash drawer"}));

        shown().clear();
        select_row(at<QTreeView>(content(), "floatBalancesList"), "Stanbic Agent");
        // Removal asks twice: first whether to go on despite the balance of 75,000, then for a
        // manager. Both answers are queued beforehand.
        shown().answers = {true};
        approve_next();
        click(content(), "floatRemoveButton");
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"'Stanbic Agent' still shows a balance of UGX 75,000.\n\n"
                             "Remove it anyway? (Its history stays in the records.)"});
        QCOMPARE(column_texts(at<QTreeView>(content(), "floatBalancesList"), 0),
                 (QStringList{"Airtel Money", "MTN Float", "Cash drawer"}));

        shown().clear();
        // Taken after the removal above, so it holds the state that the refused removal of the
        // drawer must leave.
        const TableSnapshot kept = snapshot();
        select_row(at<QTreeView>(content(), "floatBalancesList"), "Cash drawer");
        shown().answers = {true};
        approve_next();
        click(content(), "floatRemoveButton");
        // The refusal comes last, after the question and the approval, so even an approved request
        // cannot take the drawer away.
        QCOMPARE(shown().all(),
                 (QStringList{"'Cash drawer' still shows a balance of UGX 300,000.\n\n"
                              "Remove it anyway? (Its history stays in the records.)",
                              "Approve removing Cash drawer",
                              "The Cash drawer is part of the system and cannot be removed."}));
        QCOMPARE(snapshot(), kept);
    }

    // The typed figure is what the drawer should hold afterwards, not an amount to add to it.
    // Refused answers leave it at 300,000.
    void opening_cash_is_an_adjustment_of_the_drawer_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("warning");  // empty: recorded
        QTest::addColumn<double>("drawer_after");
        // clang-format off
        QTest::newRow("more")      << "350,000" << ""                                          << 350000.0;
        QTest::newRow("less")      << "280000"  << ""                                          << 280000.0;
        // The figure matches the book, yet it is recorded like the others, as a transaction with
        // an amount of 0.
        QTest::newRow("same")      << "300000"  << ""                                          << 300000.0;
        QTest::newRow("letters")   << "lots"    << "Enter a number."                           << 300000.0;
        QTest::newRow("nan")       << "nan"     << "Enter a number."                           << 300000.0;
        QTest::newRow("below 0")   << "-5"      << "The cash in the drawer cannot be below 0." << 300000.0;
        // clang-format on
    }
    void opening_cash_is_an_adjustment_of_the_drawer() {
        QFETCH(QString, answer);
        QFETCH(QString, warning);
        QFETCH(double, drawer_after);
        open_page();
        const TableSnapshot before = snapshot();
        shown().texts = {answer};
        // Queued for all rows. The refused ones show only their warning, and their snapshot has to
        // stay equal even with a manager at hand.
        approve_next();
        click(content(), "floatOpeningCashButton");
        QCOMPARE(shown().of(Box::Text),
                 QStringList{"Cash physically in the drawer right now (UGX):\n"
                             "(book currently shows UGX 300,000)"});
        QCOMPARE(balance_of("Cash drawer"), drawer_after);
        if (!warning.isEmpty()) {
            QCOMPARE(shown().of(Box::Warning), QStringList{warning});
            QCOMPARE(snapshot(), before);
            return;
        }
        QVERIFY(shown().of(Box::Warning).isEmpty());
        auto row = q1("SELECT * FROM float_txns ORDER BY id DESC");
        QCOMPARE(row->text("txn_type"), std::string("Adjustment (+/-)"));
        // The difference is what gets booked: 350,000 gives 50,000, and 280,000 gives -20,000.
        QCOMPARE(row->real("amount"), drawer_after - 300000);
        QCOMPARE(row->text("notes"), std::string("Opening cash set"));
        QCOMPARE(row->integer("account_id"), drawer);
        QCOMPARE(shown().of(Box::Approval),
                 QStringList{"Approve opening cash of " + QString::fromStdString(money(drawer_after))});
        auto audit = q1("SELECT * FROM audit_log WHERE action='Opening cash set'");
        QVERIFY(audit);
        // The log keeps two names apart: the user who set the cash and the manager who approved
        // it.
        QCOMPARE(audit->text("username"), std::string("amina"));
        QCOMPARE(audit->text("approved_by"), std::string("grace"));
    }

    // Three ways to end up with nothing booked: cancelling the prompt, leaving it blank, and
    // typing a good figure that nobody approves.
    void opening_cash_cancelled_or_blank_does_nothing() {
        open_page();
        const TableSnapshot before = snapshot();
        // An empty optional stands for the prompt being cancelled, unlike the blank text further
        // down, which is an answer.
        shown().texts = {std::nullopt};
        click(content(), "floatOpeningCashButton");
        shown().texts = {QString("  ")};
        click(content(), "floatOpeningCashButton");
        // A cashier alone cannot set it: no manager approves, nothing is booked.
        shown().texts = {QString("250000")};
        click(content(), "floatOpeningCashButton");
        // Three prompts but a single approval box, so a cancelled or blank answer stops before a
        // manager is asked.
        QCOMPARE(shown().of(Box::Text).size(), 3);
        QCOMPARE(shown().of(Box::Approval), QStringList{"Approve opening cash of UGX 250,000"});
        QCOMPARE(shown().of(Box::Warning), QStringList{});
        QCOMPARE(snapshot(), before);
    }

    // Works through the bands in one open window. Each change needs its own approval, and the
    // counts follow from the steps before, so their order matters.
    void commission_rates_window_lists_adds_and_resets() {
        open_page();
        click(content(), "floatRatesButton");
        QDialog* w = dialog("commissionRatesWindow");
        QVERIFY(w);
        auto* list = at<QTreeView>(w, "ratesList");
        // The window starts on one provider and kind and lists only their bands.
        QCOMPARE(list->model()->rowCount(), 13);
        QCOMPARE(column_texts(list, 0).first(), QString("500"));
        QCOMPARE(column_texts(list, 0).last(), QString("4000001"));
        QCOMPARE(column_texts(list, 1).last(), QString("7000000"));
        // A band carries either a fixed amount or a percentage, and the column that is not used
        // stays blank: the first row shows only 5%, the last only 9000.
        QCOMPARE(column_texts(list, 2).first(), QString());
        QCOMPARE(column_texts(list, 3).first(), QString("5%"));
        QCOMPARE(column_texts(list, 2).last(), QString("9000"));
        QCOMPARE(column_texts(list, 3).last(), QString());

        choose(w, "ratesProviderCombo", "Airtel");
        choose(w, "ratesKindCombo", "withdrawal");
        QCOMPARE(list->model()->rowCount(), 14);
        // This is the 575 that the page's hint suggests for a withdrawal of 60,000 with this
        // provider.
        QCOMPARE(column_texts(list, 2).at(5), QString("575"));

        const TableSnapshot before = snapshot();
        type(w, "ratesFromEntry", "5000001");
        type(w, "ratesToEntry", "6000000");
        // Neither letters, a negative number nor a percentage of nan can be a commission; all
        // three get the same sentence.
        for (const char* bad : {"x", "-1", "nan%"}) {
            type(w, "ratesCommissionEntry", bad);
            click(w, "ratesAddButton");
        }
        QCOMPARE(shown().of(Box::Warning), QStringList(3, "Check the numbers."));
        QCOMPARE(snapshot(), before);

        shown().clear();
        type(w, "ratesCommissionEntry", "2.5%");
        click(w, "ratesAddButton");  // no manager approves
        QCOMPARE(shown().all(), QStringList{"Approve a new commission band"});
        QCOMPARE(snapshot(), before);
        shown().clear();
        approve_next();
        click(w, "ratesAddButton");
        QCOMPARE(shown().all(), QStringList{"Approve a new commission band"});
        // Bands are listed by their lower end, so 5000001 comes last.
        QCOMPARE(column_texts(list, 0).last(), QString("5000001"));
        QCOMPARE(column_texts(list, 3).last(), QString("2.5%"));
        // The entries keep their text after an add, unlike the page's own form, which comes back
        // empty.
        QCOMPARE(at<QLineEdit>(w, "ratesFromEntry")->text(), QString("5000001"));
        // The new band is used at once: 2.5% of 5,500,000 is 137,500.
        QCOMPARE(*suggest_commission("Airtel", WITHDRAWAL.toStdString(), 5500000), 137500.0);

        select_row(list, "5000001");
        approve_next();
        click(w, "ratesDeleteButton");
        // Back to the 14 seeded bands, since the added one had made it 15.
        QCOMPARE(list->model()->rowCount(), 14);

        // Deletes one of the seeded bands, so that the reset below has something to bring back.
        select_row(list, "500");
        approve_next();
        click(w, "ratesDeleteButton");
        QCOMPARE(list->model()->rowCount(), 13);
        // Answering no ends it there. No manager is asked and the list stays at 13.
        shown().answers = {false};
        click(w, "ratesResetButton");
        QCOMPARE(list->model()->rowCount(), 13);
        shown().answers = {true};
        approve_next();
        click(w, "ratesResetButton");
        QCOMPARE(shown().of(Box::Question),
                 QStringList(2, "Replace ALL bands with the published Uganda MTN/Airtel tables?"));
        QCOMPARE(list->model()->rowCount(), 14);
        // The reset covers all providers and kinds, not just the 14 bands on view, and does not
        // pile a second set on the first.
        QCOMPARE(q1("SELECT COUNT(*) AS n FROM float_comm_bands")->integer("n"), 54);
        // The page itself was not built again: the rates are not part of it.
        QVERIFY(dialog("commissionRatesWindow"));
    }

    // Each float window by keyboard: it opens on its first field, Enter in an entry does
    // the window's main action, Esc closes it as Cancel with nothing written.
    void windows_work_from_the_keyboard_data() {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("entry");
        // An untouched form is enough to prove that Enter reached the main action, because each
        // window answers it with a sentence of its own.
        QTest::addColumn<QString>("said");  // the main action's answer to an empty form
        // clang-format off
        QTest::newRow("transfer")  << "floatTransferButton" << "transferWindow"  << "transferFromCombo"  << "transferButton" << "transferRefEntry"     << "Enter the amount to transfer.";
        QTest::newRow("day close") << "floatDayCloseButton" << "dayCloseWindow"  << "dayCloseEntry0"     << "dayCloseButton" << "dayCloseEntry1"       << "Type at least one actual balance.";
        QTest::newRow("rates")     << "floatRatesButton"    << "commissionRatesWindow" << "ratesProviderCombo" << "ratesAddButton" << "ratesCommissionEntry" << "Check the numbers.";
        // clang-format on
    }
    void windows_work_from_the_keyboard() {
        QFETCH(QString, opener);
        QFETCH(QString, window);
        QFETCH(QString, first);
        QFETCH(QString, main);
        QFETCH(QString, entry);
        QFETCH(QString, said);
        open_page();
        // The openers are of two widget types that are clicked in different ways, so the type
        // found decides which helper is used.
        if (content()->findChild<FlatButton*>(opener))
            press(qPrintable(opener));
        else
            click(content(), opener);
        QDialog* w = dialog(qPrintable(window));
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->focusWidget(), at<QWidget>(w, first));
        // The main action is the one default button.
        for (QPushButton* b : w->findChildren<QPushButton*>())
            QCOMPARE(b->isDefault(), b->objectName() == main);

        const TableSnapshot before = snapshot();
        // Leaves the entry empty and presses Enter in it, so the main action runs without its
        // button being clicked.
        keys(w, entry, "", Qt::Key_Return);
        QCOMPARE(shown().all(), QStringList{said});
        QCOMPARE(snapshot(), before);
        QVERIFY(dialog(qPrintable(window)) && w->isVisible());

        QTest::keyClick(at<QWidget>(w, entry), Qt::Key_Escape);
        settle();
        // A closed window may be gone already or only hidden, and both count as closed.
        QVERIFY(!dialog(qPrintable(window)) || !w->isVisible());
        // The list of boxes has not grown, so Esc neither ran the main action nor asked a
        // question.
        QCOMPARE(shown().all(), QStringList{said});
        QCOMPARE(snapshot(), before);
    }

    // Tab goes through the page as it reads: the balances and their buttons, the form from
    // top to bottom, then today's list under them.
    void tab_follows_reading_order() {
        open_page();
        // The names go in, and focus_order has to give them back in this same sequence; a field
        // left out or out of place makes the lists differ.
        const QStringList order = {
            "floatBalancesList", "floatRenameButton",  "floatRemoveButton",
            "floatAccountCombo", "floatTypeCombo",     "floatAmountEntry",
            "floatCommissionEntry", "floatRefEntry",   "floatNewNameEntry",
            "floatProviderCombo", "floatOpeningEntry", "floatAddAccountButton",
            "floatOpeningCashButton", "floatRatesButton", "floatTodayList"};
        QCOMPARE(focus_order(content(), order), order);
    }

    void todays_list_fits_the_smallest_window() {
        // The fifteen withdrawals below take 15 × 1,250,000 = 18,750,000 from the drawer, so its
        // usual 300,000 would have them refused.
        set_balance(drawer, 50000000);
        for (int i = 0; i < 15; ++i)
            record_float_txn(i % 2 ? mtn : airtel, WITHDRAWAL.toStdString(), 1250000, Value(),
                             "REF-0772-123456-" + std::to_string(i), "", "amina");
        open_page();
        app->resize(960, 640);
        QCoreApplication::processEvents();  // the shown page and its layout, as on screen
        QCoreApplication::processEvents();
        for (const char* name : {"floatTodayList", "floatBalancesList"}) {
            auto* list = at<QTreeView>(content(), name);
            int used = 0;
            // Adds up the columns, which must fit the visible part of the list; one pixel more
            // would bring up a horizontal scroll bar.
            for (int c = 0; c < list->model()->columnCount(); ++c) used += list->columnWidth(c);
            QVERIFY2(used <= list->viewport()->width(),
                     qPrintable(QString("%1: %2 of %3").arg(name).arg(used).arg(list->viewport()->width())));
            QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        }
        // The amounts are shown whole; the wide texts are the ones elided.
        auto* today = at<QTreeView>(content(), "floatTodayList");
        const QString amount = today->model()->index(0, 3).data().toString();
        QCOMPARE(amount, QString("UGX 1,250,000"));
        // The text has to be narrower than its column, not just equal to it, as a cell also needs
        // some margin.
        QVERIFY(today->fontMetrics().horizontalAdvance(amount) < today->columnWidth(3));
    }

    // A busy morning on every display size a counter gives the window: each figure,
    // field, button and list column shows whole, the page scrolls only downwards.
    void page_fits_the_counters_display_data() {
        QTest::addColumn<QSize>("size");
        // Takes the sizes from the shared list, so a size added there is tested here as well.
        for (const FitSize& s : fit_sizes()) QTest::newRow(s.name) << s.size;
    }
    void page_fits_the_counters_display() {
        QFETCH(QSize, size);
        // A long account name and amounts in the millions make the columns about as wide as a busy
        // shop would.
        const std::int64_t bank = add_float_account("Stanbic Agent Banking", 0, "Bank / other");
        set_balance(bank, 12500000);
        // Set before the withdrawal is booked, because its 1,250,000 is more than the drawer's
        // usual 300,000.
        set_balance(drawer, 48000000);
        record_float_txn(mtn, WITHDRAWAL.toStdString(), 1250000, Value(), "0772 123456", "",
                         "amina");
        record_float_txn(airtel, DEPOSIT.toStdString(), 45000, Value(), "0701 998877", "",
                         "amina");
        record_float_txn(mtn, COMMISSION.toStdString(), 48500, Value(), "", "", "amina");
        transfer_float(mtn, airtel, 200000, 0, "TRF-1215-01", "amina");
        open_page();
        fit_window(app.get(), size);
        // The commission box's hint shows the suggested amount.
        choose(content(), "floatAccountCombo", "MTN Float");
        type(content(), "floatAmountEntry", "1250000");
        // Makes sure that the hint has text before anything is measured; an empty label would fit
        // at any size.
        QVERIFY(!label_text(content(), "floatCommissionHint").isEmpty());
        // Collects all faults for this size, so one failed run names each of them.
        const QStringList faults = page_fit_faults(content(), size);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // Calls the page's small text functions directly, without opening a window, for the edge cases
    // that the screens above do not reach.
    void page_rules_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("want");
        auto s = [](const std::string& x) { return QString::fromStdString(x); };
        // clang-format off
        QTest::newRow("time")             << s(txn_time("2026-12-15T09:07:59")) << "09:07";
        // An empty time gives empty text instead of an attempt to cut out the hours.
        QTest::newRow("time of nothing")  << s(txn_time(""))                    << "";
        QTest::newRow("type cut")         << s(short_txn_type("Customer withdrawal (cash out)")) << "Customer withdrawal";
        QTest::newRow("adjustment cut")   << s(short_txn_type("Adjustment (+/-)")) << "Adjustment";
        // The bracket is cut off wherever it comes from, so an account name ending in "(2)" loses
        // it in the list.
        QTest::newRow("transfer whole")   << s(short_txn_type("Transfer out → MTN (2)")) << "Transfer out → MTN";
        QTest::newRow("plain type")       << s(short_txn_type("Sell float"))    << "Sell float";
        // The number is written plainly, without the thousands separators used for money.
        QTest::newRow("band whole")       << s(band_number(1000001))            << "1000001";
        QTest::newRow("band fraction")    << s(band_number(2.5))                << "2.5";
        QTest::newRow("band zero shown")  << s(band_number(0))                  << "0";
        // Zero can be shown or left blank as the caller asks, which is how an unused commission
        // column stays empty.
        QTest::newRow("band zero blank")  << s(band_number(0, true))            << "";
        // A suggestion of 0 and no suggestion at all look the same to the user: no hint.
        QTest::newRow("no hint for 0")    << s(commission_hint(0.0, "UGX 0"))   << "";
        QTest::newRow("no hint for none") << s(commission_hint(std::nullopt, "")) << "";
        // No difference counts as a surplus, so it carries a plus sign too.
        QTest::newRow("surplus")          << s(day_close_line("A", "b", "c", 0, "UGX 0")) << "A:  book b  →  actual c   (+UGX 0)";
        // clang-format on
    }
    void page_rules() {
        QFETCH(QString, got);
        QFETCH(QString, want);
        QCOMPARE(got, want);
    }
};

// Supplies main with a Qt application for the widgets. The generated moc file has to be included
// below it, because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(AgencyPageTest)
#include "agency_page_test.moc"
