// The Expenses and Suppliers tabs driven as an owner would: what they show, each write
// with its question or refusal (nothing written, the form kept), and the export file.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/inventory/expenses.h"
#include "core/inventory/suppliers.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/inventory/expenses_tab.h"
#include "ui/inventory/suppliers_tab.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

// Every row of the two tables, as text: a refusal must leave it as it was.
TableSnapshot snapshot() {
    // Products is read too, since the supplier delete test points a product at a supplier: a
    // declined delete must leave that link as well as the supplier.
    return snapshot_tables({"expenses", "suppliers", "products"});
}

// Takes the first row whose cell in that column reads exactly as given. The match is on the
// displayed text, so an amount would have to be passed with its currency and commas.
void select_row(QTreeView* list, int column, const QString& cell) {
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->model()->index(r, column).data().toString() == cell) {
            // The index is in column 0, and the Rows flag spreads the selection over the whole
            // row. ClearAndSelect drops an earlier selection, so one row is left chosen.
            list->selectionModel()->setCurrentIndex(
                list->model()->index(r, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    // Stops the whole run instead of returning: with no row selected, a later click on Delete
    // would lead to the "select first" message and fail far from the cause.
    qFatal("no row %s", qPrintable(cell));
}

}  // namespace

// Each test builds one tab, fills and clicks its widgets by object name, then reads the outcome
// from shown() (messages and questions), from the database, or from the tab's own widgets. Answers
// and file paths for the boxes are put into shown() before the click that needs them.
class ExpensesSuppliersTabsTest : public ScreenHost {
    Q_OBJECT

    QString text_of(QWidget* root, const char* entry) { return at<QLineEdit>(root, entry)->text(); }

  private slots:
    void init() {
        // Qt Test calls init() before each test function, and again for each data row. The clock
        // is pinned, so the date the form offers is known whatever day the test runs.
        open({.user = SessionUser{"owner", "Owner", "Admin"}, .moment = "2026-06-30T14:05:09"});
    }

    // --- Expenses

    void expense_added_keeps_date_and_category() {
        auto* tab = build<ExpensesTab>();
        QCOMPARE(text_of(tab, "expensesDateEntry"), QString("2026-06-30"));
        auto* category = at<QComboBox>(tab, "expensesCategoryCombo");
        QCOMPARE(category->count(), 11);
        QCOMPARE(category->currentText(), QString("Rent"));
        QVERIFY(!category->isEditable());
        QCOMPARE(at<QLabel>(tab, "expensesTotalLabel")->text(), QString("Total expenses: UGX 0"));

        type(tab, "expensesDateEntry", "2026-06-15");
        category->setCurrentText("Transport");
        type(tab, "expensesVendorEntry", " Boda Co ");
        type(tab, "expensesAmountEntry", "100,000");
        type(tab, "expensesDescriptionEntry", "Deliveries");
        // The typed amount counts as the price before VAT, and 18% goes on top: 100,000 × 0.18 =
        // 18,000, so the total is 118,000. The comma in the typed amount is dropped on the way.
        at<QCheckBox>(tab, "expensesVatCheck")->setChecked(true);
        click(tab, "expensesAddButton");
        QVERIFY(shown().all().isEmpty());
        auto row = q1("SELECT * FROM expenses");
        QCOMPARE(row->real("subtotal"), 100000.0);
        QCOMPARE(row->real("vat"), 18000.0);
        QCOMPARE(row->real("total"), 118000.0);

        auto* list = at<QTreeView>(tab, "expensesList");
        QCOMPARE(column_texts(list, 0), QStringList{"2026-06-15"});
        QCOMPARE(column_texts(list, 1), QStringList{"Transport"});
        QCOMPARE(column_texts(list, 2), QStringList{"Boda Co"});
        QCOMPARE(column_texts(list, 3), QStringList{"Deliveries"});
        QCOMPARE(column_texts(list, 4), QStringList{"UGX 118,000"});
        QCOMPARE(at<QLabel>(tab, "expensesTotalLabel")->text(),
                 QString("Total expenses: UGX 118,000"));
        // Date and category stay for the next one; the rest is emptied.
        QCOMPARE(text_of(tab, "expensesDateEntry"), QString("2026-06-15"));
        QCOMPARE(at<QComboBox>(tab, "expensesCategoryCombo")->currentText(), QString("Transport"));
        QCOMPARE(text_of(tab, "expensesVendorEntry"), QString());
        QCOMPARE(text_of(tab, "expensesAmountEntry"), QString());
        QCOMPARE(text_of(tab, "expensesDescriptionEntry"), QString());
        // A tick left behind would put VAT on the next expense: the second one below would then
        // come to 2,950 and not 2,500.
        QVERIFY(!at<QCheckBox>(tab, "expensesVatCheck")->isChecked());
        QVERIFY(at<QPushButton>(tab, "expensesAddButton")->isEnabled());

        // A second one: newest first, the label sums both.
        type(tab, "expensesAmountEntry", "2500");
        // The date was kept, so both expenses fall on the same day and the order between them
        // comes from which was entered later. The label then reads 118,000 + 2,500 = 120,500.
        click(tab, "expensesAddButton");
        list = at<QTreeView>(tab, "expensesList");
        QCOMPARE(column_texts(list, 4), (QStringList{"UGX 2,500", "UGX 118,000"}));
        QCOMPARE(at<QLabel>(tab, "expensesTotalLabel")->text(),
                 QString("Total expenses: UGX 120,500"));
    }

    // Qt Test pairs this with the slot of the same name without _data and runs that slot once per
    // row. One field is wrong in each row: the first five have a good date and the last has a good
    // amount, so the sentence can only come from the field meant.
    void expense_refused_keeps_the_form_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("zero") << "0" << "2026-06-30" << "Enter an amount.";
        QTest::newRow("negative") << "-5000" << "2026-06-30" << "Enter an amount.";
        QTest::newRow("letters") << "five k" << "2026-06-30" << "Enter an amount.";
        // A number parser may accept this word, and NaN gives false for both < 0 and <= 0, so a
        // check written that way would let it through to the sums.
        QTest::newRow("nan") << "nan" << "2026-06-30" << "Enter an amount.";
        QTest::newRow("blank") << "" << "2026-06-30" << "Enter an amount.";
        QTest::newRow("day first") << "5000" << "31/12/2026"
                                   << "Date must be a date like 2026-12-31.";
    }
    void expense_refused_keeps_the_form() {
        QFETCH(QString, amount);
        QFETCH(QString, date);
        QFETCH(QString, sentence);
        // An expense already stored gives the snapshot a row to guard, so a refusal that altered
        // or removed old data would be noticed too.
        add_expense({.amount = "700"});
        auto* tab = build<ExpensesTab>();
        type(tab, "expensesDateEntry", date);
        at<QComboBox>(tab, "expensesCategoryCombo")->setCurrentText("Utilities");
        type(tab, "expensesVendorEntry", "UMEME");
        type(tab, "expensesAmountEntry", amount);
        type(tab, "expensesDescriptionEntry", "Power");
        at<QCheckBox>(tab, "expensesVatCheck")->setChecked(true);
        const TableSnapshot before = snapshot();
        click(tab, "expensesAddButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{sentence});
        QCOMPARE(snapshot(), before);
        QCOMPARE(text_of(tab, "expensesDateEntry"), date);
        QCOMPARE(at<QComboBox>(tab, "expensesCategoryCombo")->currentText(), QString("Utilities"));
        QCOMPARE(text_of(tab, "expensesVendorEntry"), QString("UMEME"));
        QCOMPARE(text_of(tab, "expensesAmountEntry"), amount);
        QCOMPARE(text_of(tab, "expensesDescriptionEntry"), QString("Power"));
        QVERIFY(at<QCheckBox>(tab, "expensesVatCheck")->isChecked());
        QVERIFY(at<QPushButton>(tab, "expensesAddButton")->isEnabled());
    }

    void expense_delete_asks_first() {
        add_expense({.vendor = "Landlord", .amount = "500000"});
        add_expense({.vendor = "UMEME", .amount = "80000"});
        auto* tab = build<ExpensesTab>();
        click(tab, "expensesDeleteButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Select an expense first."});
        QVERIFY(shown().of(Box::Question).isEmpty());

        type(tab, "expensesVendorEntry", "half typed");
        const TableSnapshot before = snapshot();
        select_row(at<QTreeView>(tab, "expensesList"), 2, "Landlord");
        // false stands for No. It has to be set before the click, because the question is asked
        // and answered while the click is handled.
        shown().answers = {false};
        click(tab, "expensesDeleteButton");
        QCOMPARE(snapshot(), before);
        shown().answers = {true};
        // The row is not selected again, so this step also relies on the selection outliving the
        // declined delete.
        click(tab, "expensesDeleteButton");
        QCOMPARE(shown().of(Box::Question),
                 (QStringList{"Delete this expense?", "Delete this expense?"}));
        QCOMPARE(column_texts(at<QTreeView>(tab, "expensesList"), 2), QStringList{"UMEME"});
        QCOMPARE(at<QLabel>(tab, "expensesTotalLabel")->text(),
                 QString("Total expenses: UGX 80,000"));
        QCOMPARE(text_of(tab, "expensesVendorEntry"), QString("half typed"));
        QVERIFY(at<QPushButton>(tab, "expensesDeleteButton")->isEnabled());
    }

    void expense_export_writes_plain_amounts() {
        add_expense({.date = "2026-06-01", .category = "Rent", .vendor = "Landlord",
                      .amount = "1,250,000"});
        add_expense({.date = "2026-06-02", .category = "Transport", .amount = "100000",
                      .includes_vat = true, .description = "fuel, return"});
        QTemporaryDir dir;
        const QString path = dir.filePath("june.csv");
        // This path takes the place of a person's choice in the save box. What is logged under
        // Box::Save is the file name the tab suggested.
        shown().files = {path};
        auto* tab = build<ExpensesTab>();
        click(tab, "expensesExportButton");
        QCOMPARE(shown().of(Box::Save), QStringList{"expenses.csv"});
        QCOMPARE(shown().of(Box::Info), QStringList{"Saved:\n" + path});
        QFile f(path);
        // Opened without QIODevice::Text, which would turn \r\n into \n and hide the line endings
        // checked next.
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Amounts go out as bare digits: 1,250,000 becomes 1250000. A field holding a comma is
        // quoted, an empty field leaves two commas side by side, and the later date comes first
        // although it was stored second.
        QCOMPARE(f.readAll(), QByteArray("date,category,vendor,description,subtotal,vat,total\r\n"
                                         "2026-06-02,Transport,,\"fuel, return\",100000,"
                                         "18000,118000\r\n"
                                         "2026-06-01,Rent,Landlord,,1250000,0,1250000\r\n"));
    }

    // --- Suppliers

    void supplier_saved_then_a_twin_refused() {
        add_supplier({.name = "Bidco"});
        auto* tab = build<SuppliersTab>();
        // The loop pairs these names with the texts below by position, so both lists must keep the
        // same order and length.
        const char* entries[] = {"suppliersNameEntry",  "suppliersContactEntry",
                                 "suppliersPhoneEntry", "suppliersEmailEntry",
                                 "suppliersSuppliesEntry", "suppliersNotesEntry"};
        const QStringList typed{" Kampala Pharma ", "Sarah", "0772 111222", "sales@kp.ug",
                                "Medicines", "Pays in 30 days"};
        for (int i = 0; i < 6; ++i) type(tab, entries[i], typed[i]);
        click(tab, "suppliersSaveButton");
        QVERIFY(shown().all().isEmpty());
        auto* list = at<QTreeView>(tab, "suppliersList");
        QCOMPARE(column_texts(list, 0), (QStringList{"Bidco", "Kampala Pharma"}));
        QCOMPARE(column_texts(list, 1), (QStringList{"", "Sarah"}));
        QCOMPARE(column_texts(list, 2), (QStringList{"", "0772 111222"}));
        QCOMPARE(column_texts(list, 3), (QStringList{"", "sales@kp.ug"}));
        QCOMPARE(column_texts(list, 4), (QStringList{"", "Medicines"}));
        QCOMPARE(QString::fromStdString(
                     q1("SELECT notes FROM suppliers WHERE name='Kampala Pharma'")->text("notes")),
                 QString("Pays in 30 days"));
        for (const char* e : entries) QCOMPARE(text_of(tab, e), QString());

        // The first name differs from the stored one only in case, so names are compared without
        // regard to case, while the sentence repeats the typed spelling. The second is empty once
        // its spaces are trimmed.
        const struct {
            const char* name;
            const char* sentence;
        } refused[] = {{"KAMPALA PHARMA", "A supplier named 'KAMPALA PHARMA' already exists."},
                       {"   ", "Enter a supplier name."}};
        for (const auto& r : refused) {
            // Messages pile up in shown(), so the first refusal's warning would otherwise be
            // counted again in the second round.
            shown().clear();
            type(tab, "suppliersNameEntry", r.name);
            type(tab, "suppliersPhoneEntry", "0700 000000");
            const TableSnapshot before = snapshot();
            click(tab, "suppliersSaveButton");
            QCOMPARE(shown().of(Box::Warning), QStringList{r.sentence});
            QCOMPARE(snapshot(), before);
            QCOMPARE(text_of(tab, "suppliersNameEntry"), QString(r.name));
            QCOMPARE(text_of(tab, "suppliersPhoneEntry"), QString("0700 000000"));
            QVERIFY(at<QPushButton>(tab, "suppliersSaveButton")->isEnabled());
        }
    }

    void supplier_delete_asks_and_leaves_products_without_one() {
        std::int64_t kp = add_supplier({.name = "Kampala Pharma"});
        add_supplier({.name = "Bidco"});
        std::int64_t panadol = duvarin::testing::add_product({.name = "Panadol"});
        ex("UPDATE products SET supplier_id=? WHERE id=?", {kp, panadol});
        auto* tab = build<SuppliersTab>();
        click(tab, "suppliersDeleteButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Select a supplier first."});

        const TableSnapshot before = snapshot();
        select_row(at<QTreeView>(tab, "suppliersList"), 0, "Kampala Pharma");
        shown().answers = {false};
        click(tab, "suppliersDeleteButton");
        QCOMPARE(snapshot(), before);
        shown().answers = {true};
        click(tab, "suppliersDeleteButton");
        QCOMPARE(shown().of(Box::Question),
                 (QStringList{"Delete this supplier?", "Delete this supplier?"}));
        QCOMPARE(column_texts(at<QTreeView>(tab, "suppliersList"), 0), QStringList{"Bidco"});
        // The supplier leaves the list, but the product row keeps its id: a delete that cleared
        // the column would fail here.
        QCOMPARE(q1("SELECT supplier_id FROM products")->integer("supplier_id"), kp);
    }
};

// QTEST_MAIN supplies main(), which runs the private slots. The class is declared in a .cpp, so
// its moc output has to be included after it.
QTEST_MAIN(ExpensesSuppliersTabsTest)
#include "expenses_suppliers_tabs_test.moc"
