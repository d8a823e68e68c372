// The Customers, Invoices and Debtors tabs driven as a cashier would: what they show, and
// each write with its question, its refusal (nothing written) and its message.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "core/sales/customers.h"
#include "core/sales/debtors.h"
#include "core/sales/invoices.h"
#include "core/sales/receipt.h"
#include "core/sales/sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/pos/customers_tab.h"
#include "ui/pos/debtors_tab.h"
#include "ui/pos/invoices_tab.h"
#include "ui/pos/ledger_rules.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using Answer = DialogService::Answer;

namespace {

// Every row the ledger writes, as text: a refusal must leave it as it was.
TableSnapshot ledger_snapshot() {
    // The audit log is in the list, so a refused attempt that merely leaves a log entry counts as
    // a write too.
    return snapshot_tables({"sales", "debt_payments", "audit_log", "customers", "invoices"});
}

// Leaves a debt of total - paid for the customer, for example 14,600 - 5,000 = 9,600. It makes a
// product priced at the whole total and sells one of it, so the sale goes through the same
// complete_sale as at the till.
void credit_sale(const std::string& customer, double total, double paid) {
    // Counts on across all tests of the run, which gives each product its own name.
    static int n = 0;
    auto p = duvarin::testing::add_product(
        {.name = "Goods " + std::to_string(++n), .price = total, .stock = 1});
    SaleDetails d;
    d.method = "Credit / Account";
    d.customer_name = customer;
    d.paid = paid;
    complete_sale({duvarin::testing::line_for(p, 1)}, d);
}

}  // namespace

// Two kinds of test stand here. The first few call the text and number rules directly, with no
// widget; the rest build a tab, queue the answers to its dialogs in shown(), click, and compare
// lists, messages and tables. A tab may rebuild its widgets after a write, so lists are looked up
// again by name after a click instead of being kept.
class LedgerTabsTest : public ScreenHost {
    Q_OBJECT

  private slots:
    void init() {
        // The given moment makes the expected texts predictable: sale references beginning
        // S20260630, the invoice number INV-202606301405 and today's date in the forms all follow
        // from it.
        open({.user = SessionUser{"amina", "Amina N", "Cashier"}, .moment = "2026-06-30T14:05:09"});
    }

    // --- Rules

    void banner_data() {
        // With a count of zero the amount is left out altogether. The three spaces in front belong
        // to the text and are compared.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("nobody") << 0 << "   ✓ Nobody owes you money right now";
        QTest::newRow("one") << 1 << "   1 customer(s) owe you UGX 9,600 in total";
        QTest::newRow("three") << 3 << "   3 customer(s) owe you UGX 9,600 in total";
    }
    void banner() {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(debtors_banner(count, "UGX 9,600")), text);
    }

    // An entry ends in one of three ways: an amount, a refusal, or neither when there is nothing
    // to do. Blank and zero are the quiet case and must not bring a warning.
    void typed_amounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("amount");  // -1: nothing to do
        QTest::addColumn<QString>("refusal");
        QTest::newRow("blank: nothing") << "  " << -1.0 << "";
        QTest::newRow("zero: nothing") << "0" << -1.0 << "";
        QTest::newRow("thousands commas") << " 1,250,000 " << 1250000.0 << "";
        QTest::newRow("cents") << "9600.5" << 9600.5 << "";
        QTest::newRow("negative") << "-500" << -1.0 << "The amount cannot be negative.";
        // "nan" and "inf" can be read as floating point values, so they need a refusal of their
        // own and get the same one as words.
        QTest::newRow("nan") << "nan" << -1.0 << "Amount must be a number.";
        QTest::newRow("inf") << "inf" << -1.0 << "Amount must be a number.";
        QTest::newRow("words") << "five k" << -1.0 << "Amount must be a number.";
    }
    void typed_amounts() {
        QFETCH(QString, typed);
        QFETCH(double, amount);
        QFETCH(QString, refusal);
        AmountEntry t = read_amount_entry(typed.toStdString());
        // -1 can stand for "no amount" because a negative entry is refused and so cannot come back
        // as a value.
        QCOMPARE(t.amount.value_or(-1), amount);
        QCOMPARE(QString::fromStdString(t.refusal.value_or("")), refusal);
    }

    // Goes from number to text and back. The text has thousands commas and drops needless zeros,
    // and read_amount_entry must accept it again, since it is meant for an entry field.
    void entry_amounts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 9600.0 << "9,600";
        QTest::newRow("millions") << 1234567.0 << "1,234,567";
        QTest::newRow("half") << 1250.5 << "1,250.5";
        QTest::newRow("cents") << 0.05 << "0.05";
        QTest::newRow("below a cent") << 100.004 << "100";
    }
    void entry_amounts() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(amount_entry_text(amount)), text);
        // The text keeps two decimals at most, so the way back is compared with the value rounded
        // to cents: 100.004 is shown as "100" and read as 100.
        QCOMPARE(read_amount_entry(text.toStdString()).amount.value_or(-1),
                 std::round(amount * 100) / 100);
    }

    void messages() {
        // Year, month, day, hour and minute go into the number and the seconds are dropped. Two
        // invoices in the same minute therefore get the same suggestion, which a later test relies
        // on.
        QCOMPARE(QString::fromStdString(suggested_invoice_number("2026-06-30T14:05:09")),
                 QString("INV-202606301405"));
        // A rest of 0.004 is below one cent and counts as cleared; it must not be reported as
        // still owing UGX 0.
        QCOMPARE(QString::fromStdString(debt_payment_result("UGX 9,600", "Okello", 0.004, "UGX 0")),
                 QString("Recorded UGX 9,600 from Okello.\n✓ Debt fully cleared!"));
        QCOMPARE(QString::fromStdString(debt_payment_result("UGX 4,000", "Okello", 5600, "UGX 5,600")),
                 QString("Recorded UGX 4,000 from Okello.\nStill owing: UGX 5,600"));
    }

    // --- Debtors

    void debtors_show_the_banner_and_the_open_debts() {
        auto* empty = build<DebtorsTab>();
        QCOMPARE(at<QLabel>(empty, "debtorsBanner")->text(),
                 QString("   ✓ Nobody owes you money right now"));
        QCOMPARE(at<QTreeView>(empty, "debtorsList")->model()->rowCount(), 0);
        // The debts are made after this tab is gone, and the second tab reads them when it is
        // built.
        delete empty;

        // Okello owes 14,600 - 5,000 = 9,600 and Nakato 3,000, together the 12,600 of the banner.
        credit_sale("Okello", 14600, 5000);
        credit_sale("Nakato", 3000, 0);
        auto* tab = build<DebtorsTab>();
        QCOMPARE(at<QLabel>(tab, "debtorsBanner")->text(),
                 QString("   2 customer(s) owe you UGX 12,600 in total"));
        auto* list = at<QTreeView>(tab, "debtorsList");
        // Nakato bought second but is listed first, so the rows do not follow the order of the
        // sales.
        QCOMPARE(column_texts(list, 0), (QStringList{"Nakato", "Okello"}));
        QCOMPARE(column_texts(list, 2), (QStringList{"2026-06-30", "2026-06-30"}));
        // Columns 3, 4 and 5 hold total, paid and still owing, so in each row the last is the
        // difference of the other two.
        QCOMPARE(column_texts(list, 3), (QStringList{"UGX 3,000", "UGX 14,600"}));
        QCOMPARE(column_texts(list, 4), (QStringList{"UGX 0", "UGX 5,000"}));
        QCOMPARE(column_texts(list, 5), (QStringList{"UGX 3,000", "UGX 9,600"}));
        QCOMPARE(at<QLabel>(tab, "debtorsTip")->text(),
                 QString("Tip: sell on credit from the Sell tab — payment method 'Credit / "
                         "Account' with the customer's name."));
    }

    // The answer travels as an int because the data column is declared that way, and is turned
    // back into an Answer in the test. "No" means cash and not a cancelled payment.
    void debt_payment_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("full, cash") << "9,600" << int(Answer::No)
                                    << "Recorded UGX 9,600 from Okello.\n✓ Debt fully cleared!"
                                    << "Cash" << QStringList{"Nakato"};
        // 9,600 - 4,000 = 5,600 stays open, so Okello remains in the list. In the row before, the
        // full payment takes him off it.
        QTest::newRow("part, mobile money")
            << "4000" << int(Answer::Yes) << "Recorded UGX 4,000 from Okello.\nStill owing: UGX 5,600"
            << "Mobile Money" << QStringList{"Nakato", "Okello"};
    }
    void debt_payment() {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QString, method);
        QFETCH(QStringList, left);
        credit_sale("Okello", 14600, 5000);
        credit_sale("Nakato", 3000, 0);
        auto* tab = build<DebtorsTab>();
        select_row(at<QTreeView>(tab, "debtorsList"), "Okello");
        // The amount and the answer are queued before the click, since the whole exchange of
        // prompt, question and message runs inside it.
        shown().texts.push_back(typed);
        shown().choices.push_back(Answer(answer));
        click(tab, "debtorsPayButton");
        // The prompt names the sale as well as the debtor. Okello's was the first sale of the day,
        // hence 001.
        QCOMPARE(shown().of(Box::Text),
                 QStringList{"Okello owes UGX 9,600 on S20260630-001.\n\nAmount received now:"});
        QCOMPARE(shown().of(Box::Question), QStringList{"Was this paid by Mobile Money?\n(No = cash)"});
        QCOMPARE(shown().of(Box::Info), QStringList{message});
        auto paid = q1("SELECT * FROM debt_payments");
        QCOMPARE(QString::fromStdString(paid->text("method")), method);
        QCOMPARE(QString::fromStdString(paid->text("username")), QString("amina"));
        // Looked up again after the payment, to see the list as it stands then. The button has to
        // be enabled again for the next payment.
        QCOMPARE(column_texts(at<QTreeView>(tab, "debtorsList"), 0), left);
        QVERIFY(at<QPushButton>(tab, "debtorsPayButton")->isEnabled());
    }

    // Stopping at any step, or a refusal by the logic layer, writes nothing.
    void debt_payment_not_taken_data() {
        QTest::addColumn<QString>("typed");  // "-": the prompt cancelled
        QTest::addColumn<bool>("closed");    // the Mobile Money question closed
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<int>("questions");
        // The number of questions shows how far each row gets. The first three stop at the prompt
        // and must not go on to ask about Mobile Money.
        QTest::newRow("prompt cancelled") << "-" << false << QStringList{} << 0;
        QTest::newRow("zero") << "0" << false << QStringList{} << 0;
        QTest::newRow("not a number") << "nan" << false << QStringList{"Amount must be a number."} << 0;
        QTest::newRow("question closed") << "9,600" << true << QStringList{} << 1;
        // 9,700 is a valid number, so the tab asks its question first. The excess over 9,600 is
        // refused when the payment is recorded, which is why one question is expected.
        QTest::newRow("more than owed") << "9,700" << false << QStringList{"They only owe UGX 9,600."} << 1;
    }
    void debt_payment_not_taken() {
        QFETCH(QString, typed);
        QFETCH(bool, closed);
        QFETCH(QStringList, warnings);
        QFETCH(int, questions);
        credit_sale("Okello", 14600, 5000);
        auto* tab = build<DebtorsTab>();
        select_row(at<QTreeView>(tab, "debtorsList"), "Okello");
        // An empty optional stands for the cancelled prompt, which differs from a typed "0"
        // although both end without a word.
        shown().texts.push_back(typed == "-" ? std::nullopt : std::optional<QString>(typed));
        // When no choice is queued the question closes without an answer. That must stop the
        // payment and not be taken as "No", which would record cash.
        if (!closed) shown().choices.push_back(Answer::No);
        // Taken after the credit sale and right before the click, so a difference can come from
        // the click alone.
        const TableSnapshot before = ledger_snapshot();
        click(tab, "debtorsPayButton");
        QCOMPARE(ledger_snapshot(), before);
        QCOMPARE(shown().of(Box::Warning), warnings);
        QCOMPARE(shown().of(Box::Question).size(), questions);
        QVERIFY(shown().of(Box::Info).isEmpty());
        QVERIFY(at<QPushButton>(tab, "debtorsPayButton")->isEnabled());
    }

    void debt_payment_needs_a_row_and_history_lists_payments() {
        credit_sale("Okello", 14600, 5000);
        auto* tab = build<DebtorsTab>();
        // No row is selected yet. The hint must come before the prompt, so no amount is asked for.
        click(tab, "debtorsPayButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Select a debt in the list first."});
        QVERIFY(shown().of(Box::Text).isEmpty());

        auto sale = q1("SELECT id FROM sales")->integer("id");
        // Two payments on one sale, recorded without the tab. The history lists the later one
        // first and gives both the same sale reference.
        record_debt_payment(sale, 1000, "Cash", "amina");
        record_debt_payment(sale, 2500, "Mobile Money", "amina");
        click(tab, "debtorsHistoryButton");
        auto* history = window()->findChild<QWidget*>("debtorsHistoryWindow");
        QVERIFY(history);
        QCOMPARE(history->windowTitle(), QString("Debt payments received"));
        QCOMPARE(history->size(), QSize(560, 420));
        auto* list = history->findChild<QTreeView*>("debtorsHistoryList");
        QCOMPARE(column_texts(list, 3), (QStringList{"UGX 2,500", "UGX 1,000"}));
        QCOMPARE(column_texts(list, 4), (QStringList{"Mobile Money", "Cash"}));
        QCOMPARE(column_texts(list, 2), (QStringList{"S20260630-001", "S20260630-001"}));
    }

    // --- Customers

    void customers_add_refuse_a_twin_and_delete() {
        // Goes in before the tab is built and serves twice: as the second row of the list and as
        // the name the twin collides with.
        add_customer({.name = "ACME Ltd", .customer_type = "Corporate"});
        auto* tab = build<CustomersTab>();
        // The spaces around the name must be gone in the list, and the commas in the credit limit
        // must not keep it from being saved as 2,000,000.
        at<QLineEdit>(tab, "customersNameEntry")->setText("  Bwino Stores ");
        at<QComboBox>(tab, "customersTypeCombo")->setCurrentText("Wholesale");
        at<QLineEdit>(tab, "customersLimitEntry")->setText("2,000,000");
        click(tab, "customersSaveButton");
        QVERIFY(shown().all().isEmpty());
        auto* list = at<QTreeView>(tab, "customersList");
        QCOMPARE(column_texts(list, 0), (QStringList{"ACME Ltd", "Bwino Stores"}));
        QCOMPARE(column_texts(list, 1), (QStringList{"Corporate", "Wholesale"}));
        QCOMPARE(q1("SELECT credit_limit FROM customers WHERE name='Bwino Stores'")->real("credit_limit"),
                 2000000.0);
        // The form is back to its start.
        QCOMPARE(at<QLineEdit>(tab, "customersNameEntry")->text(), QString());
        QCOMPARE(at<QComboBox>(tab, "customersTypeCombo")->currentText(), QString("Retail"));

        // Differs from "ACME Ltd" in case alone and is still refused as the same customer. The
        // typed name stays in the form so that it can be corrected.
        at<QLineEdit>(tab, "customersNameEntry")->setText("acme ltd");
        TableSnapshot before = ledger_snapshot();
        click(tab, "customersSaveButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{"A customer named 'acme ltd' already exists."});
        QCOMPARE(ledger_snapshot(), before);
        QCOMPARE(at<QLineEdit>(tab, "customersNameEntry")->text(), QString("acme ltd"));
        QVERIFY(at<QPushButton>(tab, "customersSaveButton")->isEnabled());

        // Empties the record of boxes, so the earlier warning does not mix with what the delete
        // button brings.
        shown().clear();
        click(tab, "customersDeleteButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Select a customer first."});
        select_row(at<QTreeView>(tab, "customersList"), "ACME Ltd");
        // Answering no must leave the tables as they were. The snapshot from before the refused
        // twin still serves, because nothing has been written since.
        shown().answers = {false};
        click(tab, "customersDeleteButton");
        QCOMPARE(ledger_snapshot(), before);
        select_row(at<QTreeView>(tab, "customersList"), "ACME Ltd");
        shown().answers = {true};
        click(tab, "customersDeleteButton");
        // One question for each of the two attempts made with a row selected. The first click,
        // without a selection, asked nothing.
        QCOMPARE(shown().of(Box::Question), (QStringList{"Delete this customer?", "Delete this customer?"}));
        QCOMPARE(column_texts(at<QTreeView>(tab, "customersList"), 0), QStringList{"Bwino Stores"});
        // What was typed in the form stays over the delete.
        QCOMPARE(at<QLineEdit>(tab, "customersNameEntry")->text(), QString("acme ltd"));
    }

    // --- Invoices

    void invoices_without_customers_say_so() {
        auto* tab = build<InvoicesTab>();
        QCOMPARE(at<QLabel>(tab, "invoiceNoCustomersNote")->text(),
                 QString("Add a customer first (Customers tab)."));
        // Number and dates are filled in from the clock, with the due date on the day of issue
        // until someone changes it.
        QCOMPARE(at<QLineEdit>(tab, "invoiceNumberEntry")->text(), QString("INV-202606301405"));
        QCOMPARE(at<QLineEdit>(tab, "invoiceIssueEntry")->text(), QString("2026-06-30"));
        QCOMPARE(at<QLineEdit>(tab, "invoiceDueEntry")->text(), QString("2026-06-30"));
        QVERIFY(at<QCheckBox>(tab, "invoiceVatCheck")->isChecked());
        // A valid subtotal is given, so the missing customer is the only ground for the refusal.
        at<QLineEdit>(tab, "invoiceSubtotalEntry")->setText("100,000");
        TableSnapshot before = ledger_snapshot();
        click(tab, "invoiceCreateButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{"Add and pick a customer first."});
        QCOMPARE(ledger_snapshot(), before);
        // The refused invoice must not make the page build itself again. A created one does so
        // once, as the next test shows.
        QCOMPARE(page_builds, 0);
    }

    void invoice_created_then_paid_in_two_steps() {
        add_customer({.name = "Acme Ltd"});
        add_customer({.name = "Bwino Stores"});
        auto* tab = build<InvoicesTab>();
        QVERIFY(!find<QLabel>(tab, "invoiceNoCustomersNote"));
        // Picks the second customer, so an invoice that simply took the first in the list would
        // fail the check of the name below.
        at<QComboBox>(tab, "invoiceCustomerCombo")->setCurrentText("Bwino Stores");
        at<QLineEdit>(tab, "invoiceSubtotalEntry")->setText("100,000");
        at<QLineEdit>(tab, "invoiceNotesEntry")->setText("Supply of 40 crates");
        click(tab, "invoiceCreateButton");
        // VAT is added on top of the subtotal: 100,000 x 0.18 = 18,000, which makes 118,000.
        QCOMPARE(shown().of(Box::Info), QStringList{"Invoice INV-202606301405 created — UGX 118,000."});
        QCOMPARE(page_builds, 1);
        auto made = q1("SELECT * FROM invoices");
        QCOMPARE(QString::fromStdString(made->text("customer_name")), QString("Bwino Stores"));
        QCOMPARE(made->real("vat"), 18000.0);

        // Same minute, same suggested number: refused until it is changed.
        delete tab;
        tab = build<InvoicesTab>();
        at<QLineEdit>(tab, "invoiceSubtotalEntry")->setText("5000");
        shown().clear();
        TableSnapshot before = ledger_snapshot();
        click(tab, "invoiceCreateButton");
        QCOMPARE(shown().of(Box::Warning),
                 QStringList{"Invoice number 'INV-202606301405' already exists."});
        QCOMPARE(ledger_snapshot(), before);

        auto* list = at<QTreeView>(tab, "invoiceList");
        QCOMPARE(column_texts(list, 0), QStringList{"INV-202606301405"});
        QCOMPARE(column_texts(list, 4), QStringList{"UGX 118,000"});
        QCOMPARE(column_texts(list, 6), QStringList{"Unpaid"});
        shown().clear();
        click(tab, "invoicePayButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Select an invoice first."});

        const struct {
            const char* typed;
            const char* paid;
            const char* status;
        } steps[] = {{"50,000", "UGX 50,000", "Partial"}, {"70000", "UGX 120,000", "Paid"}};
        // Pays 50,000 and then 70,000, together 120,000 on an invoice of 118,000. More than the
        // total is accepted here, shown in full and given the status Paid.
        for (const auto& s : steps) {
            // The row is selected anew in each round, because the list is refreshed by the payment
            // before it.
            select_row(at<QTreeView>(tab, "invoiceList"), "INV-202606301405");
            at<QLineEdit>(tab, "invoicePayEntry")->setText(s.typed);
            click(tab, "invoicePayButton");
            list = at<QTreeView>(tab, "invoiceList");
            QCOMPARE(column_texts(list, 5), QStringList{s.paid});
            QCOMPARE(column_texts(list, 6), QStringList{s.status});
            QCOMPARE(at<QLineEdit>(tab, "invoicePayEntry")->text(), QString());
        }
        // The form typed before the payments is still there.
        QCOMPARE(at<QLineEdit>(tab, "invoiceSubtotalEntry")->text(), QString("5000"));

        // A new snapshot is needed here, since the two payments have changed the tables since the
        // last one.
        before = ledger_snapshot();
        select_row(at<QTreeView>(tab, "invoiceList"), "INV-202606301405");
        at<QLineEdit>(tab, "invoicePayEntry")->setText("-10");
        click(tab, "invoicePayButton");
        // Boxes have gathered since the last clear(), so just the latest warning is compared.
        QCOMPARE(shown().of(Box::Warning).last(), QString("The amount cannot be negative."));
        QCOMPARE(ledger_snapshot(), before);
    }

    void print_and_copy_need_a_selection() {
        add_customer({.name = "Acme Ltd"});
        // Made through the logic layer with the subtotal as text, the way the form would pass it
        // on. The id is kept to fetch the expected text later.
        std::int64_t id = create_invoice({q1("SELECT id FROM customers")->integer("id"), "INV-9",
                                          "2026-06-30", "2026-07-30", "1000", true, ""})
                              .id;
        auto* tab = build<InvoicesTab>();
        // A known text goes on the clipboard first, so the test can prove that the click without a
        // selection left it alone.
        QApplication::clipboard()->setText("before");
        click(tab, "invoicePrintButton");
        click(tab, "invoiceCopyButton");
        QCOMPARE(shown().of(Box::Info), (QStringList{"Select an invoice in the list first.",
                                                     "Select an invoice in the list first."}));
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));

        shown().clear();
        select_row(at<QTreeView>(tab, "invoiceList"), "INV-9");
        click(tab, "invoiceCopyButton");
        // The copied text must be exactly what invoice_text gives for this id, so the tab adds
        // nothing and changes nothing.
        QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(*invoice_text(id)));
        QCOMPARE(shown().of(Box::Info),
                 QStringList{"Invoice copied — paste it into WhatsApp, SMS or an email."});
    }
};

// Starts a full widget application, which the clipboard and the tree views need.
QTEST_MAIN(LedgerTabsTest)
#include "ledger_tabs_test.moc"
