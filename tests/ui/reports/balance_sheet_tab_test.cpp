// The Balance Sheet tab: the statement read off the screen's thread with its balance
// check, each ledger entry checked and confirmed before it is stored (and a sentence when
// it would store nothing), removal of a mistyped entry, and the export of the rows shown.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "core/store/audit.h"
#include "core/reports/balance_ledgers.h"
#include "core/sales/sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/qt_text.h"
#include "ui/reports/balance_sheet_rules.h"
#include "ui/reports/balance_sheet_tab.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::count_rows;

namespace {


// The statement as "item | amount" lines.
QStringList statement(QWidget* root) {
    // A tab that has not yet read its figures has no such list, so the lookup gives null and the
    // result is the single line "(none)" instead of a crash.
    auto* list = find<QTreeView>(root, "balanceStatementList");
    if (!list) return {"(none)"};
    QStringList out;
    const QStringList items = column_texts(list, 0), amounts = column_texts(list, 1);
    // Both columns are indexed by the same row, so the amounts must be as many as the items.
    // Headings and blank rows carry an empty amount and come out as "ASSETS | " and " | ".
    for (int i = 0; i < items.size(); ++i) out << items[i] + " | " + amounts[i];
    return out;
}

// The ledger rows with their cells joined by " | ". An empty ledger gives an empty list, which a
// test can tell from "(none)", the answer when the list widget is absent.
QStringList ledger(QWidget* root) {
    auto* list = find<QTreeView>(root, "balanceLedgerList");
    if (!list) return {"(none)"};
    QStringList out;
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        QStringList cells;
        // The column count comes from the model, so a column added to the ledger shows up in the
        // joined text and the expected rows must follow.
        for (int c = 0; c < list->model()->columnCount(); ++c)
            cells << list->model()->index(r, c).data().toString();
        out << cells.join(" | ");
    }
    return out;
}

// Selects the ledger row whose cell in `column` reads `text`.
void select_ledger(QWidget* root, int column, const QString& text) {
    // QVERIFY and QFAIL return from the function they stand in. Here that is this helper: the
    // failure is recorded, but the calling test goes on to its next line.
    auto* list = find<QTreeView>(root, "balanceLedgerList");
    QVERIFY(list);
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->model()->index(r, column).data().toString() == text) {
            // The current index is set along with the selected row, as a click by hand would do.
            // Where two rows share the text, the first one wins.
            list->selectionModel()->setCurrentIndex(
                list->model()->index(r, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    // qPrintable points into a temporary, which lives until the end of this statement, long enough
    // for the message to be recorded.
    QFAIL(qPrintable("no ledger row " + text));
}

// Counts what the three ledgers hold. Assets and liabilities stay in their tables when removed and
// are told apart by active=1, while a removed capital entry leaves its table, so that count has no
// filter.
std::int64_t ledger_rows() {
    return count_rows("fixed_assets", "active=1") + count_rows("liabilities", "active=1") +
           count_rows("capital_txns");
}

}  // namespace

// QtTest runs init() before each test function and again before each data row, so the tests here
// depend on neither order nor leftovers in the tab. Entries that should already be on the first
// reading must be stored before open_tab().
class BalanceSheetTabTest : public ScreenHost {
    Q_OBJECT
    BalanceSheetTab* tab = nullptr;

    // The window shows once the tab is in it: nothing is read while it is unseen.
    void open_tab() {
        tab = new BalanceSheetTab(context(), window());
        window()->show();
        settle();
    }
    // The last row is the balance check. With no rows the index would be -1, for which value()
    // gives an empty string, so the comparison fails without reading out of range.
    QString last_row() { return statement(tab).value(statement(tab).size() - 1); }

  private slots:
    void init() {
        // The user and the moment come back in the expected texts: "grace" in the audit entry,
        // 2026-06-30 as the date of entries stored during a test. The window stays hidden so that
        // a test can choose when the first reading happens.
        open({.user = SessionUser{"grace", "Grace Akello", "Admin"},
              .moment = "2026-06-30T18:00:00",
              .size = std::nullopt,
              .show = false});
    }

    // ---- rules ----

    void questions_name_what_is_stored_or_removed_data() {
        // The column names must match the QFETCH names in the test below, and the enum travels as
        // an int that is cast back there.
        QTest::addColumn<int>("ledger");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("remove");
        using L = Ledger;
        QTest::newRow("fixed asset")
            << int(L::FixedAsset) << "Fixed asset" << "Van" << 1234567.0
            << "Add the fixed asset 'Van' (cost UGX 1,234,567) to the balance sheet?"
            << "Remove the fixed asset 'Van' (cost UGX 1,234,567) from the balance sheet?";
        // A cost of 0 is still spelled out in the question, since an asset may be entered at 0.
        // Capital of 0 is refused, as the sentences further down show.
        QTest::newRow("fixed asset of no cost")
            << int(L::FixedAsset) << "Fixed asset" << "Shelves" << 0.0
            << "Add the fixed asset 'Shelves' (cost UGX 0) to the balance sheet?"
            << "Remove the fixed asset 'Shelves' (cost UGX 0) from the balance sheet?";
        QTest::newRow("loan")
            << int(L::Liability) << "Loan" << "Bank" << 400000.0
            << "Add the loan 'Bank' (UGX 400,000) to the balance sheet?"
            << "Remove the loan 'Bank' (UGX 400,000) from the balance sheet?";
        // Loans and creditors share one ledger, so the word in the question has to come from the
        // kind, not from the ledger.
        QTest::newRow("creditor")
            << int(L::Liability) << "Creditor" << "Mukwano" << 80000.0
            << "Add the creditor 'Mukwano' (UGX 80,000) to the balance sheet?"
            << "Remove the creditor 'Mukwano' (UGX 80,000) from the balance sheet?";
        // Capital entries have no name. The removal question tells them apart by the recorded
        // date, which the add question cannot give because nothing is recorded yet.
        QTest::newRow("capital in")
            << int(L::Capital) << "Capital in" << "" << 500000.0
            << "Add capital put in of UGX 500,000 to the balance sheet?"
            << "Remove the capital put in of UGX 500,000 recorded on 2026-06-01 from the balance sheet?";
        QTest::newRow("drawing")
            << int(L::Capital) << "Drawing" << "" << 50000.0
            << "Add a drawing of UGX 50,000 to the balance sheet?"
            << "Remove the drawing of UGX 50,000 recorded on 2026-06-01 from the balance sheet?";
    }
    void questions_name_what_is_stored_or_removed() {
        QFETCH(int, ledger);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QFETCH(double, amount);
        QFETCH(QString, add);
        QFETCH(QString, remove);
        const Ledger l = static_cast<Ledger>(ledger);
        // Both structs are filled by position, and their order differs: the entry takes name then
        // kind, the line takes kind then name. All are strings, so a swap would compile.
        LedgerEntry entry{name.toStdString(), kind.toStdString(), amount};
        QCOMPARE(qs(add_question(l, entry, "UGX")), add);
        // The 7 and the date are fixed here for all rows. The 7 appears in no question, and the
        // date shows in the removal of capital entries alone.
        LedgerLine line{l, 7, kind.toStdString(), name.toStdString(), "2026-06-01", amount};
        QCOMPARE(qs(remove_question(line, "UGX")), remove);
    }

    // ---- the statement ----

    void reads_when_first_looked_at_and_shows_every_row() {
        // The figures below follow from this sale: 10 in stock less 2 sold leaves 8 at a cost of
        // 3,000, or 24,000, and the profit is 2 times (5,000 - 3,000), or 4,000.
        auto rice = duvarin::testing::add_product({.name = "Rice", .price = 5000, .stock = 10, .cost = 3000});
        SaleDetails cash;
        cash.paid = 1e6;
        complete_sale({duvarin::testing::line_for(rice, 2)}, cash);
        // Built by hand instead of through open_tab(), which shows the window at once and would
        // leave no moment to check the unseen tab.
        tab = new BalanceSheetTab(context(), window());
        settle();
        QVERIFY(!find<QTreeView>(tab, "balanceStatementList"));  // nothing read while unseen
        window()->show();
        settle();
        // With the drawer at 0, the check is 24,000 - (0 + 4,000) = 20,000, which is 1 or more and
        // so is marked as unrecorded. Drawings carry their minus before the currency even at 0.
        QCOMPARE(statement(tab),
                 (QStringList{"ASSETS | ",
                              "   Cash drawer / till float | UGX 0",
                              "   E-float balances | UGX 0",
                              "   Stock at cost | UGX 24,000",
                              "   Debtors (unpaid invoices) | UGX 0",
                              "TOTAL ASSETS | UGX 24,000",
                              " | ",
                              "LIABILITIES | ",
                              "TOTAL LIABILITIES | UGX 0",
                              " | ",
                              "EQUITY | ",
                              "   Owner's capital | UGX 0",
                              "   Drawings | -UGX 0",
                              "   Retained earnings (lifetime) | UGX 4,000",
                              "TOTAL EQUITY | UGX 4,000",
                              " | ",
                              "Assets - (Liabilities + Equity) | UGX 20,000   (unrecorded items)"}));
        QCOMPARE(find<QLabel>(tab, "balanceTip")->text(), QString(BALANCE_TIP));
        QCOMPARE(find<QComboBox>(tab, "capitalKindCombo")->currentText(), QString("Capital in"));
        // Reading the statement must not raise a box of its own.
        QVERIFY(shown().shown.empty());
    }

    void each_kind_of_entry_is_confirmed_stored_and_shown() {
        open_tab();
        // One yes for each of the four Add clicks below.
        shown().answers = {true, true, true, true};
        // The spaces around the name are dropped before the question and the storing: both show
        // 'Kiosk'. The amounts are typed with commas to show that these are accepted.
        type(tab, "fixedAssetNameEntry", "  Kiosk ");
        type(tab, "fixedAssetAmountEntry", "1,500,000");
        click(tab, "fixedAssetAddButton");
        type(tab, "loanNameEntry", "Bank loan");
        type(tab, "loanAmountEntry", "400,000");
        click(tab, "loanAddButton");
        type(tab, "capitalAmountEntry", "1,200,000");
        click(tab, "capitalAddButton");
        // The kind starts as "Capital in", so the first capital amount needed no choice. The
        // drawing does, and it must be made before the click.
        find<QComboBox>(tab, "capitalKindCombo")->setCurrentText("Drawing");
        type(tab, "capitalAmountEntry", "50,000");
        click(tab, "capitalAddButton");

        QCOMPARE(shown().of(Box::Question),
                 (QStringList{"Add the fixed asset 'Kiosk' (cost UGX 1,500,000) to the balance sheet?",
                              "Add the loan 'Bank loan' (UGX 400,000) to the balance sheet?",
                              "Add capital put in of UGX 1,200,000 to the balance sheet?",
                              "Add a drawing of UGX 50,000 to the balance sheet?"}));
        QCOMPARE(shown().all().size(), 4);  // nothing but the questions
        const QStringList rows = statement(tab);
        // The new asset takes row 5, just above its total, and pushes the rest down by one. Row
        // 12, the EQUITY heading, is left out between the two slices.
        QCOMPARE(rows.mid(5, 7), (QStringList{"   Fixed asset: Kiosk | UGX 1,500,000",
                                              "TOTAL ASSETS | UGX 1,500,000",
                                              " | ",
                                              "LIABILITIES | ",
                                              "   Loan: Bank loan | UGX 400,000",
                                              "TOTAL LIABILITIES | UGX 400,000",
                                              " | "}));
        // Equity is 1,200,000 - 50,000 = 1,150,000, and the check is 1,500,000 - (400,000 +
        // 1,150,000) = -50,000. This minus stands after the currency, unlike the one on the
        // drawings row.
        QCOMPARE(rows.mid(13), (QStringList{"   Owner's capital | UGX 1,200,000",
                                            "   Drawings | -UGX 50,000",
                                            "   Retained earnings (lifetime) | UGX 0",
                                            "TOTAL EQUITY | UGX 1,150,000",
                                            " | ",
                                            "Assets - (Liabilities + Equity) | UGX -50,000   (unrecorded items)"}));
        // The drawing was stored after the capital but is listed before it. A loan has no date to
        // show, so its third cell is empty.
        QCOMPARE(ledger(tab), (QStringList{"Fixed asset | Kiosk | 2026-06-30 | UGX 1,500,000",
                                           "Loan | Bank loan |  | UGX 400,000",
                                           "Drawing |  | 2026-06-30 | UGX 50,000",
                                           "Capital in |  | 2026-06-30 | UGX 1,200,000"}));
        // The statement was read again: the entry lines are fresh and empty.
        QCOMPARE(find<QLineEdit>(tab, "fixedAssetNameEntry")->text(), QString());
    }

    void an_entry_that_would_store_nothing_says_so_data() {
        // The prefix is the front part of the widget names: "loan" leads to loanNameEntry,
        // loanAmountEntry and loanAddButton.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("sentence");
        // clang-format off
        QTest::newRow("asset without a name")  << "fixedAsset" << "  "   << "5000"   << "Enter the asset name.";
        QTest::newRow("asset cost of letters") << "fixedAsset" << "Van"  << "a lot"  << "Enter the cost as a number.";
        // "nan" here and "inf" below are texts that many number parsers accept, so they are
        // checked apart from plain letters and must get the same sentence.
        QTest::newRow("asset cost nan")        << "fixedAsset" << "Van"  << "nan"    << "Enter the cost as a number.";
        QTest::newRow("asset cost negative")   << "fixedAsset" << "Van"  << "-5"     << "The cost cannot be below 0.";
        QTest::newRow("loan without a name")   << "loan"       << ""     << "1000"   << "Enter the name of the loan or creditor.";
        QTest::newRow("loan amount inf")       << "loan"       << "Bank" << "inf"    << "Enter the amount as a number.";
        QTest::newRow("loan amount negative")  << "loan"       << "Bank" << "-1,000" << "The amount cannot be below 0.";
        // An amount of 0 and an empty one share a sentence for capital, because neither would
        // change the statement. Letters get the sentence about numbers instead.
        QTest::newRow("capital of 0")          << "capital"    << ""     << "0"      << "Enter the amount.";
        QTest::newRow("capital left empty")    << "capital"    << ""     << ""       << "Enter the amount.";
        QTest::newRow("capital of letters")    << "capital"    << ""     << "abc"    << "Enter the amount as a number.";
        // clang-format on
    }
    void an_entry_that_would_store_nothing_says_so() {
        QFETCH(QString, prefix);
        QFETCH(QString, name);
        QFETCH(QString, amount);
        QFETCH(QString, sentence);
        open_tab();
        const QStringList before = statement(tab);
        // The capital form has no name line to type in.
        if (prefix != "capital") type(tab, qPrintable(prefix + "NameEntry"), name);
        type(tab, qPrintable(prefix + "AmountEntry"), amount);
        // A yes stands ready although no question is expected: if one were asked, the entry would
        // be stored and the checks below would catch it.
        shown().answers = {true};
        click(tab, qPrintable(prefix + "AddButton"));
        QCOMPARE(shown().all(), QStringList{sentence});  // no question asked
        QCOMPARE(shown().of(Box::Warning), QStringList{sentence});
        QCOMPARE(ledger_rows(), 0);
        // Compared with the rows taken before typing, so a refused entry must leave the whole
        // statement alone, not just the tables.
        QCOMPARE(statement(tab), before);
        // Kept as typed, to be mended.
        QCOMPARE(find<QLineEdit>(tab, qPrintable(prefix + "AmountEntry"))->text(), amount);
    }

    void a_refused_confirmation_stores_nothing() {
        open_tab();
        type(tab, "fixedAssetNameEntry", "Van");
        type(tab, "fixedAssetAmountEntry", "900000");
        shown().answers = {false};
        click(tab, "fixedAssetAddButton");
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"Add the fixed asset 'Van' (cost UGX 900,000) to the balance sheet?"});
        QCOMPARE(shown().all().size(), 1);
        QCOMPARE(ledger_rows(), 0);
        QCOMPARE(ledger(tab), QStringList{});
        // After a no the form is not cleared, so the entry can be corrected and added without
        // typing it again.
        QCOMPARE(find<QLineEdit>(tab, "fixedAssetNameEntry")->text(), QString("Van"));
    }

    void the_balance_check_allows_less_than_one_data() {
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("gap");
        // The gap is judged by its exact size but shown in whole shillings: 0.4 is below 1, so it
        // reads "UGX 0" and counts as balanced.
        QTest::newRow("0.4 balances") << "0.4" << "UGX 0   ✓ balanced";
        QTest::newRow("25,000 is unrecorded") << "25,000" << "UGX 25,000   (unrecorded items)";
    }
    void the_balance_check_allows_less_than_one() {
        QFETCH(QString, cost);
        QFETCH(QString, gap);
        open_tab();
        // An empty shop balances at 0 against 0, so the gap seen after the click comes from the
        // stool alone.
        QCOMPARE(last_row(), QString("Assets - (Liabilities + Equity) | UGX 0   ✓ balanced"));
        type(tab, "fixedAssetNameEntry", "Stool");
        type(tab, "fixedAssetAmountEntry", cost);
        shown().answers = {true};
        click(tab, "fixedAssetAddButton");
        QCOMPARE(last_row(), "Assets - (Liabilities + Equity) | " + gap);
    }

    // ---- removal ----

    void a_mistyped_entry_is_removed_after_confirming_with_an_audit_entry() {
        // Stored directly, before the tab is opened, so the first reading includes them and no
        // question or audit entry comes from the setup.
        add_fixed_asset("Van", 900000);
        add_fixed_asset("Chairs", 6000000);  // meant 60,000
        add_capital_txn("Capital in", 900000);
        add_capital_txn("Drawing", 50000);
        open_tab();
        QVERIFY(statement(tab).contains("   Fixed asset: Chairs | UGX 6,000,000"));

        click(tab, "balanceRemoveButton");  // nothing selected
        QCOMPARE(shown().all(), QStringList{SELECT_ENTRY_FIRST});

        // Forgets the boxes seen so far, so that the checks after each click count that click's
        // boxes alone.
        shown().clear();
        select_ledger(tab, 1, "Chairs");
        shown().answers = {false};  // not now: nothing changes
        click(tab, "balanceRemoveButton");
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"Remove the fixed asset 'Chairs' (cost UGX 6,000,000) from the balance sheet?"});
        QCOMPARE(count_rows("fixed_assets", "active=1"), 2);
        // A refused removal must leave no trace in the log either. This also shows that the four
        // entries stored above logged nothing.
        QCOMPARE(count_rows("audit_log"), 0);

        shown().clear();
        // Selected again, so the second try does not rest on the selection outliving the refusal.
        select_ledger(tab, 1, "Chairs");
        shown().answers = {true};
        click(tab, "balanceRemoveButton");
        QCOMPARE(shown().all().size(), 1);
        // The whole statement is searched as one text, so the name may not linger in any row.
        QVERIFY(!statement(tab).join("\n").contains("Chairs"));
        QCOMPARE(statement(tab).value(5), QString("   Fixed asset: Van | UGX 900,000"));
        QCOMPARE(statement(tab).value(6), QString("TOTAL ASSETS | UGX 900,000"));
        QCOMPARE(ledger(tab), (QStringList{"Fixed asset | Van | 2026-06-30 | UGX 900,000",
                                           "Drawing |  | 2026-06-30 | UGX 50,000",
                                           "Capital in |  | 2026-06-30 | UGX 900,000"}));
        // Asks for more entries than expected, so a second one logged by the same removal would
        // show up in the size.
        Rows log = audit_entries(5);
        QCOMPARE(log.size(), std::size_t{1});
        QCOMPARE(qs(log[0].text("username") + " | " + log[0].text("action") + " | " +
                    log[0].text("details")),
                 QString("grace | Fixed asset removed | Chairs (cost UGX 6,000,000)"));

        // A drawing goes whole; the statement's gap follows.
        shown().clear();
        // Found by its kind in column 0, since a drawing has an empty name cell.
        select_ledger(tab, 0, "Drawing");
        shown().answers = {true};
        click(tab, "balanceRemoveButton");
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"Remove the drawing of UGX 50,000 recorded on 2026-06-30 from the balance sheet?"});
        QCOMPARE(count_rows("capital_txns"), 1);
        QVERIFY(statement(tab).contains("   Drawings | -UGX 0"));
        // Before this removal the gap was 900,000 - (900,000 - 50,000) = 50,000. Without the
        // drawing, equity is 900,000 and matches the van.
        QCOMPARE(last_row(), QString("Assets - (Liabilities + Equity) | UGX 0   ✓ balanced"));
    }

    void removing_an_entry_another_till_removed_says_so_and_changes_nothing() {
        const std::int64_t loan = add_liability("Bank loan", 400000);
        open_tab();
        // Done after the tab has read its rows, so the loan is still listed and can be selected
        // although it is already gone from the store.
        remove_ledger_entry(Ledger::Liability, loan, "amos");  // meanwhile, elsewhere
        // Counted after the removal by the other user, so that anything it logged is not blamed on
        // the click below.
        const std::int64_t logged = count_rows("audit_log");
        select_ledger(tab, 1, "Bank loan");
        shown().answers = {true};
        click(tab, "balanceRemoveButton");
        // The tab learns that the entry is gone when it tries to remove it, after the yes, and
        // must then say so instead of reporting a success.
        QCOMPARE(shown().of(Box::Warning),
                 QStringList{"That entry is no longer on the balance sheet."});
        // A removal that changed nothing must not be logged a second time under this user.
        QCOMPARE(count_rows("audit_log"), logged);
        QCOMPARE(count_rows("liabilities", "active=1"), 0);
    }

    // ---- export ----

    void export_writes_the_rows_exactly_as_shown() {
        // The comma in the name is there to force quoting in the file.
        add_fixed_asset("Kiosk, with shelves", 2000000);
        add_capital_txn("Capital in", 2000000);
        add_capital_txn("Drawing", 50000);
        open_tab();
        const QString path = qs((world().dir() / "bs.csv").string());
        // The path the save dialog will answer with. It must be queued before the click.
        shown().files.push_back(path);
        click(tab, "balanceExportButton");
        QCOMPARE(shown().of(Box::Save), QStringList{"balance_sheet.csv"});
        QCOMPARE(shown().of(Box::Info), QStringList{"Saved:\n" + path});
        // Cells holding a comma are quoted, the others stay bare, and lines end in CRLF. The
        // leading spaces of the items are kept, and a blank row becomes a lone comma. The last row
        // is 2,000,000 - 1,950,000 = 50,000.
        QCOMPARE(file_text(path),
                 QString("Item,Amount\r\n"
                         "ASSETS,\r\n"
                         "   Cash drawer / till float,UGX 0\r\n"
                         "   E-float balances,UGX 0\r\n"
                         "   Stock at cost,UGX 0\r\n"
                         "   Debtors (unpaid invoices),UGX 0\r\n"
                         "\"   Fixed asset: Kiosk, with shelves\",\"UGX 2,000,000\"\r\n"
                         "TOTAL ASSETS,\"UGX 2,000,000\"\r\n"
                         ",\r\n"
                         "LIABILITIES,\r\n"
                         "TOTAL LIABILITIES,UGX 0\r\n"
                         ",\r\n"
                         "EQUITY,\r\n"
                         "   Owner's capital,\"UGX 2,000,000\"\r\n"
                         "   Drawings,\"-UGX 50,000\"\r\n"
                         "   Retained earnings (lifetime),UGX 0\r\n"
                         "TOTAL EQUITY,\"UGX 1,950,000\"\r\n"
                         ",\r\n"
                         "Assets - (Liabilities + Equity),\"UGX 50,000   (unrecorded items)\"\r\n"));
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(BalanceSheetTabTest)
#include "balance_sheet_tab_test.moc"
