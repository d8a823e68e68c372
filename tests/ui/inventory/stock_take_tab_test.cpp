// The Stock-take tab: the sheet of every active product, counts typed in place, and
// applying them after a question, with the page rebuilt after.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/inventory/stock_take_tab.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::count_rows;
using duvarin::testing::stock_of;

namespace {

// Three tables are read together because an apply touches them together: the stock figure, the
// adjustment row and the log entry. Comparing two of these snapshots catches a half-done apply
// that a check of the stock alone would miss.
TableSnapshot stock_snapshot() {
    return snapshot_tables({"products", "stock_adjustments", "audit_log"});
}

}  // namespace

// Products are added before build<StockTakeTab>() in these tests, and the checks then go by row
// number, so a product's name decides which row a test types into. Box answers are queued before
// the click that may ask for them.
class StockTakeTabTest : public ScreenHost {
    Q_OBJECT

    // Types a count into the Counted cell of a row, through the cell's own entry.
    void count(StockTakeTab* tab, int row, const QString& text) {
        // Column 2 is Counted. The list is looked up by object name on the tab passed in, so the
        // helper keeps no widget between calls.
        auto* list = at<QTreeView>(tab, "stockTakeList");
        const QModelIndex cell = list->model()->index(row, 2);
        list->setCurrentIndex(cell);  // opens the entry, as a click on the cell does
        settle();
        // findChild returns the first line edit under the list, so this relies on the entry just
        // opened being the one found.
        auto* entry = list->findChild<QLineEdit*>();
        // A failed QVERIFY in a helper returns from the helper alone and the test would run on
        // into a null pointer; qFatal stops the program and names the row.
        if (!entry) qFatal("no entry on row %d", row);
        // setText does not go through a validator, so "x" and "-3" arrive as written. Nothing here
        // commits the text: moving to another cell, or the click on Apply, has to carry it into
        // the sheet.
        entry->setText(text);
    }

  private slots:
    // Qt Test runs this before each test function and each data row. The login name "amina"
    // returns in the adjustment notes and the audit row, so changing it here breaks those checks.
    void init() {
        open({.user = SessionUser{"amina", "Amina N", "Manager"}, .moment = "2026-06-30T14:05:09"});
    }

    void the_sheet_lists_active_products_with_their_stock() {
        using duvarin::testing::add_product;
        const std::string long_name(50, 'x');
        auto rice = add_product({.name = "Rice", .stock = 2.5, .unit = "kg"});
        add_product({.name = "Haircut", .stock = 0, .kind = "Service", .unit = "service"});
        add_product({.name = long_name, .stock = 1234567, .unit = "pcs"});
        auto gone = add_product({.name = "Gone", .stock = 3});
        // By name alone Rice would come before the row of x's. With a category set it is expected
        // last, which shows that the sheet orders by category before name.
        ex("UPDATE products SET category='Food' WHERE id=?", {rice});
        // Gone has stock 3 and would be listed if the active flag were ignored.
        ex("UPDATE products SET active=0 WHERE id=?", {gone});
        StockTakeTab* tab = build<StockTakeTab>();
        QCOMPARE(at<QLabel>(tab, "stockTakeHint")->text(),
                 QString("Physical stock count — type the counted quantity for the products you "
                         "counted, then Apply. Blank rows are left unchanged. Differences are "
                         "logged."));
        auto* list = at<QTreeView>(tab, "stockTakeList");
        QCOMPARE(list->model()->headerData(2, Qt::Horizontal).toString(), QString("Counted"));
        // The 50-character name is expected cut to 42 characters, with no mark at the cut.
        QCOMPARE(column_texts(list, 0),
                 (QStringList{"Haircut", QString(42, 'x'), "Rice"}));
        // Quantities show six significant digits, so 1234567 reads 1.23457e+06, while 2.5 keeps
        // its fraction and 0 has no decimals.
        QCOMPARE(column_texts(list, 1), (QStringList{"0 service", "1.23457e+06 pcs", "2.5 kg"}));
        QCOMPARE(column_texts(list, 2), (QStringList{"", "", ""}));
        QVERIFY(!(list->model()->flags(list->model()->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(list->model()->flags(list->model()->index(0, 2)) & Qt::ItemIsEditable);
    }

    // 12, blank and x: one count is sent; it changes stock only when it differs.
    void twelve_blank_and_x_data() {
        QTest::addColumn<double>("stock");
        QTest::addColumn<int>("adjusted");
        // From 5 to 12 is a difference, so one adjustment is expected; in the next row 12 is
        // counted against 12 and none is.
        QTest::newRow("stock differs") << 5.0 << 1;
        QTest::newRow("stock already 12") << 12.0 << 0;
    }
    void twelve_blank_and_x() {
        QFETCH(double, stock);
        QFETCH(int, adjusted);
        using duvarin::testing::add_product;
        auto a = add_product({.name = "A beans", .stock = stock});
        auto b = add_product({.name = "B bread", .stock = 7});
        auto c = add_product({.name = "C cheese", .stock = 9});
        StockTakeTab* tab = build<StockTakeTab>();
        count(tab, 0, "12");
        // A blank and a word are both passed over without a message as long as another row holds a
        // number.
        count(tab, 1, "");
        count(tab, 2, "x");
        shown().answers = {true};
        click(tab, "stockTakeApplyButton");
        // The two figures differ in meaning: the question gives the products with a usable count,
        // the closing message those whose stock changed. With stock already 12 they read 1 and 0.
        QCOMPARE(shown().all(),
                 (QStringList{"Apply stock-take to 1 product(s)? Stock will be set to the "
                              "counted figures.",
                              QString("Stock-take applied. %1 product(s) adjusted.").arg(adjusted)}));
        QCOMPARE(stock_of(a), 12.0);
        QCOMPARE(stock_of(b), 7.0);
        QCOMPARE(stock_of(c), 9.0);
        QCOMPARE(count_rows("stock_adjustments", "adj_type='Stock Take' AND notes='Physical "
                                                 "count by amina'"),
                 std::int64_t(adjusted));
        // The audit row is expected in both cases, even when no adjustment was written.
        QCOMPARE(count_rows("audit_log", "action='Stock take' AND username='amina'"), 1);
        // One rebuild follows the apply, so the page shows the new stock.
        QCOMPARE(page_builds, 1);
    }

    // A scan and Enter opens the Counted cell of that product; the count typed goes there.
    void a_scan_moves_to_the_products_count() {
        using duvarin::testing::add_product;
        add_product({.name = "A beans", .stock = 5, .sku = "111"});
        add_product({.name = "B bread", .stock = 7, .sku = "6001234500017"});
        add_product({.name = "C cheese", .stock = 9, .sku = "333"});
        StockTakeTab* tab = build<StockTakeTab>();
        auto* list = at<QTreeView>(tab, "stockTakeList");
        // The scanner is played as typed digits followed by Enter. The code belongs to B bread,
        // the second row, so neither the first nor the last row can pass by accident.
        keys(tab, "stockTakeCodeEntry", "6001234500017", Qt::Key_Return);
        QCOMPARE(list->currentIndex(), list->model()->index(1, 2));
        // After a hit the code box is empty, ready for the next scan.
        QCOMPARE(at<QLineEdit>(tab, "stockTakeCodeEntry")->text(), QString());
        auto* entry = list->findChild<QLineEdit*>();
        QVERIFY(entry && entry->isVisible());
        QTest::keyClicks(entry, "6");
        // Moving to column 0 of the same row closes the entry and commits the "6" to the model,
        // where the next check reads it.
        list->setCurrentIndex(list->model()->index(1, 0));  // leaving the cell keeps the count
        QCOMPARE(column_texts(list, 2), (QStringList{"", "6", ""}));

        keys(tab, "stockTakeCodeEntry", "999", Qt::Key_Return);
        QCOMPARE(shown().all(), QStringList{"No product has the barcode or SKU '999'."});
        // An unknown code leaves the current row alone and stays in the box, so the user can see
        // and correct what was scanned.
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(at<QLineEdit>(tab, "stockTakeCodeEntry")->text(), QString("999"));
    }

    void nothing_happens_without_counts_or_a_yes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("boxes");
        const QString ask = "Apply stock-take to 1 product(s)? Stock will be set to the counted figures.";
        QTest::newRow("nothing typed") << "" << true << QStringList{"Type at least one counted quantity."};
        QTest::newRow("only a word") << "x" << true << QStringList{"Type at least one counted quantity."};
        QTest::newRow("answered no") << "3" << false << QStringList{ask};
        // The refusal is the one box expected, so a negative count is turned down before the
        // question is asked.
        QTest::newRow("negative") << "-3" << true << QStringList{"The count for 'Beans' cannot be negative."};
    }
    void nothing_happens_without_counts_or_a_yes() {
        QFETCH(QString, typed);
        QFETCH(bool, yes);
        QFETCH(QStringList, boxes);
        duvarin::testing::add_product({.name = "Beans", .stock = 5});
        StockTakeTab* tab = build<StockTakeTab>();
        // With nothing typed the cell is not opened at all, which differs from opening it and
        // leaving it blank.
        if (!typed.isEmpty()) count(tab, 0, typed);
        const TableSnapshot before = stock_snapshot();
        // The rows that should never reach the question still carry a yes: if it were asked by
        // mistake, the apply would go through and the snapshot would show it.
        shown().answers = {yes};
        click(tab, "stockTakeApplyButton");
        QCOMPARE(shown().all(), boxes);
        QCOMPARE(stock_snapshot(), before);
        QCOMPARE(page_builds, 0);
        QVERIFY(at<QPushButton>(tab, "stockTakeApplyButton")->isEnabled());
    }
};

// QTEST_MAIN supplies main(). The .moc include below it is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(StockTakeTabTest)
#include "stock_take_tab_test.moc"
