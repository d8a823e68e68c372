// The list tabs of the reports notebook: Sales Report, Inventory Valuation, Mobile Money
// and Stock Alerts, driven as an owner would, with their texts and export files.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/sales/stock.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/widgets/qt_text.h"
#include "ui/reports/inventory_valuation_tab.h"
#include "ui/reports/mobile_money_tab.h"
#include "ui/reports/report_list_rules.h"
#include "ui/reports/sales_report_tab.h"
#include "ui/reports/stock_alerts_tab.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::add_product;
using duvarin::testing::line_for;

namespace {


// Reads the bytes as they were written. Opening the file without the text flag keeps each \r\n, on
// which the comparisons of the exports depend.
QString text_of_file(const QString& path) {
    QFile f(path);
    // An export that wrote no file gives empty text, so the test fails at its own comparison and
    // shows what it expected.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The print window opened by a reprint, or nullptr.
QWidget* print_window() {
    // Top-level widgets include hidden ones, so being visible is part of the condition.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "printWindow" && w->isVisible()) return w;
    return nullptr;
}

// Finds the first row whose text in the given column matches, so that text should occur once. A
// name such as "Walk-in" would pick whichever row comes first.
void select_cell(QTreeView* list, int column, const QString& text) {
    for (int r = 0; r < list->model()->rowCount(); ++r)
        if (list->model()->index(r, column).data().toString() == text) {
            // The current index is set in column 0 and the selection is widened to the whole row,
            // whatever column was searched. ClearAndSelect drops an earlier choice, which leaves
            // exactly one row for a reprint to use.
            list->selectionModel()->setCurrentIndex(
                list->model()->index(r, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            return;
        }
    // Ends the whole test program. QFAIL would only return from this helper, and the test would go
    // on with no row selected.
    qFatal("no row %s", qPrintable(text));
}

}  // namespace

// Builds one tab at a time in a host window that stays hidden, over data seeded by the test
// itself, and checks the list texts, the labels and the exported file. The tabs fill in after they
// are built, so a test has to let the read finish before it looks at the results. The clock stands
// at noon on 30 June 2026, and the default ranges and the expiry states follow from that.
class ReportListsTest : public ScreenHost {
    Q_OBJECT
    QTemporaryDir out;

    // Exports through the button and gives the file's text.
    QString export_through(QWidget* root, const char* button, const QString& file) {
        const QString path = out.filePath(file);
        // The path has to be queued before the click, since the save question is answered while
        // the click is handled. The name the tab proposed is recorded apart from it, under
        // Box::Save.
        shown().files.push_back(path);
        click(root, button);
        return text_of_file(path);
    }

    // June: two live sales and one voided; one sale in May.
    std::string seed_sales() {
        // At 2,000 each, the sales come to 2,000 in May and to 10,000, 4,000 and 6,000 in June.
        // The 4,000 is voided, which leaves takings of 16,000 for June.
        auto soda = add_product({.name = "Soda", .price = 2000, .stock = 50});
        {
            // The inner block ends this clock before the June one is set.
            clock::FixedClock day("2026-05-31T10:00:00");
            complete_sale({line_for(soda, 1)}, {});
        }
        // This clock lasts until the function returns. After that the clock from init is in force
        // again, which is why the tab opens with 30 June as its last day.
        clock::FixedClock day("2026-06-10T10:00:00");
        complete_sale({line_for(soda, 5)}, {.served_by = "Joy"});
        SaleResult voided = complete_sale({line_for(soda, 2)}, {.served_by = "Ben"});
        void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {voided.ref})->integer("id"),
                  "wrong", duvarin::testing::manager_approval("Boss"));
        complete_sale({line_for(soda, 3)}, {.customer_name = "Ann", .method = "Mobile Money"});
        // Only the voided sale's reference is handed back; the tests find the others by customer
        // or cashier.
        return voided.ref;
    }

  private slots:
    void init() {
        // These tabs are tested with nobody signed in, and the window is not shown.
        open({.user = std::nullopt,
              .moment = "2026-06-30T12:00:00",
              .size = QSize(1000, 700),
              .show = false});
        (new QVBoxLayout(window()))->setContentsMargins(0, 0, 0, 0);
    }
    void cleanup() {
        // A print window is a top-level window and does not go away with the host. One left open
        // would be found by print_window() in the next test. The loop walks a copy of Qt's list,
        // so deleting inside it does not disturb it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "printWindow") delete w;
        close();
    }

    void list_rules_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        // The rules are called while the table is being filled, and only their results go into the
        // rows; list_rules then just compares two texts.
        auto row = [](const char* name, const std::string& got, const char* expected) {
            QTest::newRow(name) << qs(got) << QString::fromUtf8(expected);
        };
        // A half is not rounded up here: 21500.5 reads 21,500.
        row("sales total", sales_total_line("UGX", 21500.5), "Sales in period: UGX 21,500");
        // A count of zero gives empty text, so the label stays blank instead of reporting 0 voids.
        row("no voids, no line", voided_line("UGX", 0, 0), "");
        row("voids counted apart", voided_line("UGX", 2, 5000),
            "Voided, not counted: 2  (UGX 5,000)");
        row("no returns, no line", returns_line("UGX", 0, 0), "");
        row("returns taken off", returns_line("UGX", 1, 2500),
            "Returns, taken off: 1  (UGX 2,500)");
        row("note of a live sale", sales_row_note({}), "");
        row("note of a voided sale", sales_row_note({.voided = true}), "VOIDED");
        row("note of a return", sales_row_note({.is_return = true, .return_of = "S20260610-001"}),
            "Return of S20260610-001");
        row("export name", sales_export_name("2026-06-01", "2026-06-30"),
            "sales_2026-06-01_2026-06-30.csv");
        // Both kinds of slash turn into dashes. The second date is 30\06 once C++ has read the
        // escape, and it becomes 30-06.
        row("export name from slashed dates", sales_export_name("2026/06/01", "30\\06"),
            "sales_2026-06-01_30-06.csv");
        row("momo total with providers",
            momo_total_line("UGX", 9000, {{"MTN", 6000}, {"Unspecified", 3000}}),
            "Total mobile money: UGX 9,000    (MTN UGX 6,000  Unspecified UGX 3,000)");
        // Without providers the brackets remain, with nothing between them.
        row("momo total of nothing", momo_total_line("UGX", 0, {}), "Total mobile money: UGX 0    ()");
        row("dash for missing", dash_if_empty(""), "-");
        row("kept when present", dash_if_empty("MTN"), "MTN");
        row("margin", margin_text(66.7), "66.7%");
        // Zero is written without a decimal, while 66.7 above keeps the one it has.
        row("margin of no price", margin_text(0), "0%");
        row("stock with unit", stock_with_unit(2.5, "kg"), "2.5 kg");
        // The space stays even when there is no unit to follow it.
        row("stock without unit", stock_with_unit(3, ""), "3 ");
        row("never sold", last_sold_text(""), "never");
        row("last sold", last_sold_text("2026-04-01"), "2026-04-01");
    }
    void list_rules() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void sales_report_lists_voided_sales_apart_from_the_takings() {
        const std::string voided_ref = seed_sales();
        auto* tab = build<SalesReportTab>();
        // The range opens on the first of the current month and runs to today, by the fixed clock.
        QCOMPARE(at<QLineEdit>(tab, "salesFromEntry")->text(), QString("2026-06-01"));
        QCOMPARE(at<QLineEdit>(tab, "salesToEntry")->text(), QString("2026-06-30"));
        auto* list = at<QTreeView>(tab, "salesList");
        // Newest first: Ann's sale, Ben's voided one, then Joy's. A sale without a customer name
        // reads Walk-in.
        QCOMPARE(column_texts(list, 2), QStringList({"Ann", "Walk-in", "Walk-in"}));
        QCOMPARE(column_texts(list, 3), QStringList({"UGX 6,000", "UGX 4,000", "UGX 10,000"}));
        QCOMPARE(column_texts(list, 6), QStringList({"", "VOIDED", ""}));
        QCOMPARE(column_texts(list, 1)[1], qs(voided_ref));
        // 10,000 + 6,000. The voided 4,000 is listed with its amount but appears only in the line
        // below.
        QCOMPARE(label_text(tab, "salesTotalLabel"), QString("Sales in period: UGX 16,000"));
        QCOMPARE(label_text(tab, "salesVoidedLabel"),
                 QString("Voided, not counted: 1  (UGX 4,000)"));
        QCOMPARE(label_text(tab, "salesTip"),
                 QString("Tip: double-click any sale to reprint its receipt."));

        // Another range: "Working…" until the read arrives, then the May sale alone.
        at<QLineEdit>(tab, "salesFromEntry")->setText(" 2026-05-01 ");
        at<QLineEdit>(tab, "salesToEntry")->setText("2026-05-31");
        // The click is sent directly so that the moment before the new figures arrive can be
        // looked at.
        QTest::mouseClick(find<QPushButton>(tab, "salesShowButton"), Qt::LeftButton);
        QVERIFY(tab->findChild<QLabel*>("workingNote"));
        // The old total is cleared at once, so 16,000 is never shown beside the new range.
        QCOMPARE(find<QLabel>(tab, "salesTotalLabel")->text(), QString());
        QCOMPARE(column_texts(at<QTreeView>(tab, "salesList"), 3), QStringList({"UGX 2,000"}));
        QCOMPARE(label_text(tab, "salesTotalLabel"), QString("Sales in period: UGX 2,000"));
        QCOMPARE(label_text(tab, "salesVoidedLabel"), QString());
    }

    // One soda of Joy's sale comes back two days later: a row of its own on its day, taken
    // off the takings, its credit note reprinted and its sale named in the export.
    void sales_report_lists_returns_as_rows_of_their_own() {
        seed_sales();
        const std::string joy =
            q1("SELECT sale_ref FROM sales WHERE served_by='Joy'")->text("sale_ref");
        {
            // The return is dated by this clock, which gives it its place in the list and the
            // 20260612 in its reference.
            clock::FixedClock day("2026-06-12T09:00:00");
            ReturnableSale s = *find_sale_for_return(joy);
            return_sale({.sale_id = s.sale_id,
                         .lines = {{s.lines.at(0).sale_item_id, 1, true}},
                         .reason = "Changed mind",
                         .refund_to = "Cash",
                         .served_by = "amy"});
        }
        auto* tab = build<SalesReportTab>();
        auto* list = at<QTreeView>(tab, "salesList");
        QCOMPARE(column_texts(list, 1).front(), QString("R20260612-001"));
        // The return stands on top with a negative amount, and Joy's sale below it still shows its
        // full 10,000.
        QCOMPARE(column_texts(list, 3),
                 QStringList({"UGX -2,000", "UGX 6,000", "UGX 4,000", "UGX 10,000"}));
        QCOMPARE(column_texts(list, 6), QStringList({"Return of " + qs(joy), "", "VOIDED", ""}));
        // 16,000 less the 2,000 returned. The voided sale is not taken off a second time.
        QCOMPARE(label_text(tab, "salesTotalLabel"), QString("Sales in period: UGX 14,000"));
        QCOMPARE(label_text(tab, "salesReturnsLabel"),
                 QString("Returns, taken off: 1  (UGX 2,000)"));

        select_cell(list, 1, "R20260612-001");
        click(tab, "salesReprintButton");
        QWidget* w = print_window();
        QVERIFY(w);
        const QString note = find<QPlainTextEdit>(w, "printPreview")->toPlainText();
        QVERIFY2(note.contains("CREDIT NOTE") && note.contains("R20260612-001"), qPrintable(note));
        delete w;

        const QString csv = export_through(tab, "salesExportButton", "with_return.csv");
        // The export has the bare amount, with no currency and no thousands comma. The two commas
        // after the cashier enclose the empty voided column, so the sale's reference lands under
        // return_of.
        const QString line = "2026-06-12,R20260612-001,Walk-in,-2000,Cash,amy,," + qs(joy);
        // The line breaks on both sides make sure that the whole line matches and not just a part
        // of a longer one.
        QVERIFY2(csv.contains("\r\n" + line + "\r\n"), qPrintable(csv));
    }

    void sales_report_reprints_the_selected_sale() {
        const std::string voided_ref = seed_sales();
        auto* tab = build<SalesReportTab>();
        // No row is selected when a list has just been filled, so the button has to answer with a
        // sentence and open nothing.
        click(tab, "salesReprintButton");
        QCOMPARE(shown().all(), QStringList({"Select a sale in the list first."}));
        QVERIFY(!print_window());

        auto* list = at<QTreeView>(tab, "salesList");
        select_cell(list, 1, qs(voided_ref));
        click(tab, "salesReprintButton");
        QWidget* w = print_window();
        QVERIFY(w);
        const QString text = find<QPlainTextEdit>(w, "printPreview")->toPlainText();
        QVERIFY(text.contains(qs(voided_ref)));
        QVERIFY(text.contains("*** VOIDED ***"));
        // Removed right away, so that the next print_window() can only find the one opened by the
        // double-click.
        delete w;

        // A double-click reprints the row clicked.
        select_cell(list, 2, "Ann");
        QModelIndex ann = list->selectionModel()->selectedRows().front();
        // The signal is emitted directly, because a real double-click would need the row drawn at
        // a known place and this window is hidden. settle() then gives the reprint time to open
        // its window.
        emit list->doubleClicked(ann);
        settle();
        QVERIFY(print_window());
        QVERIFY(!find<QPlainTextEdit>(print_window(), "printPreview")->toPlainText().contains("VOIDED"));
    }

    void sales_export_writes_what_is_listed_under_a_safe_name() {
        const std::string voided_ref = seed_sales();
        auto* tab = build<SalesReportTab>();
        const QString csv = export_through(tab, "salesExportButton", "sales.csv");
        QCOMPARE(shown().of(Box::Save), QStringList({"sales_2026-06-01_2026-06-30.csv"}));
        const QStringList lines = csv.split("\r\n", Qt::SkipEmptyParts);
        // The heading and three June sales. The last line also ends in \r\n, and the empty piece
        // after it is skipped by the split.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QString("date,receipt,customer,total,method,served_by,voided,return_of"));
        QVERIFY(lines[2].startsWith("2026-06-10," + qs(voided_ref) + ",Walk-in,4000,Cash,Ben,VOIDED"));
        // Nobody is named as cashier for Ann's sale, and it is neither voided nor a return, so
        // three empty columns close the line.
        QVERIFY(lines[1].endsWith(",Ann,6000,Mobile Money,,,"));

        // Typed slashes would point the save dialog at another folder.
        at<QLineEdit>(tab, "salesFromEntry")->setText("2026/06/01");
        click(tab, "salesShowButton");
        // Drops the record of the first export, so the check below sees the second proposed name
        // alone.
        shown().clear();
        export_through(tab, "salesExportButton", "none.csv");
        QCOMPARE(shown().of(Box::Save), QStringList({"sales_2026-06-01_2026-06-30.csv"}));
    }

    void valuation_shows_tiles_margins_and_exports() {
        // Ten sodas are worth 6,000 at cost and 10,000 at selling price, a margin of 40%. The four
        // samples add 1,000 of cost and nothing to sell for, which gives 7,000, 10,000 and 3,000
        // on the tiles.
        add_product({.name = "Soda", .price = 1000, .stock = 10, .cost = 600});
        add_product({.name = "Sample", .price = 0, .stock = 4, .cost = 250});
        auto* tab = build<InventoryValuationTab>();
        auto* tiles = at<QWidget>(tab, "valuationTiles");
        QStringList values;
        // The texts of all tiles are gathered in one list, so the check does not depend on where a
        // tile stands or which caption goes with which figure.
        for (QLabel* l : tiles->findChildren<QLabel*>()) values << l->text();
        for (const char* v : {"Stock at cost", "UGX 7,000", "Stock at selling", "UGX 10,000",
                              "Potential gross profit", "UGX 3,000"})
            QVERIFY2(values.contains(v), v);
        auto* list = at<QTreeView>(tab, "valuationList");
        QCOMPARE(column_texts(list, 0), QStringList({"Sample", "Soda"}));
        QCOMPARE(column_texts(list, 5), QStringList({"1,000", "6,000"}));
        // A selling price of 0 would mean dividing by zero for the margin, so it reads 0%.
        QCOMPARE(column_texts(list, 7), QStringList({"0%", "40%"}));

        const QString csv = export_through(tab, "valuationExportButton", "inv.csv");
        QCOMPARE(shown().of(Box::Save), QStringList({"inventory_report.csv"}));
        // The file has plain figures where the screen has 6,000 and 40%, so a spreadsheet can
        // reckon with them.
        QCOMPARE(csv, QString("name,category,unit,stock_qty,cost_price,selling_price,cost_value,"
                              "sell_value,margin_pct\r\n"
                              "Sample,,pcs,4,250,0,1000,0,0\r\n"
                              "Soda,,pcs,10,600,1000,6000,10000,40\r\n"));
    }

    void mobile_money_total_list_and_export_as_shown() {
        // The rows are written straight into the table, which gives each its own date and leaves
        // provider, reference and cashier empty in one of them. The sale of 30 May lies before the
        // range and must not reach the 9,000.
        for (auto [ref, day, provider, momo_ref, total, by] :
             {std::tuple{"S2", "2026-06-02", "MTN", "TX9", 6000, "Joy"},
              std::tuple{"S1", "2026-06-01", "", "", 3000, ""},
              std::tuple{"S3", "2026-05-30", "Airtel", "TX1", 9999, "Joy"}})
            ex("INSERT INTO sales(sale_ref, sale_date, payment_method, momo_provider, momo_ref, "
               "total, served_by) VALUES(?, ?, 'Mobile Money', ?, ?, ?, ?)",
               {ref, day, provider, momo_ref, total, by});
        auto* tab = build<MobileMoneyTab>();
        QCOMPARE(
            label_text(tab, "momoTotalLabel"),
            QString("Total mobile money: UGX 9,000    (Unspecified UGX 3,000  MTN UGX 6,000)"));
        auto* list = at<QTreeView>(tab, "momoList");
        QCOMPARE(column_texts(list, 0), QStringList({"S1", "S2"}));
        // An empty provider is a dash in the list but is called Unspecified in the total line.
        QCOMPARE(column_texts(list, 2), QStringList({"-", "MTN"}));
        QCOMPARE(column_texts(list, 5), QStringList({"-", "Joy"}));

        const QString csv = export_through(tab, "momoExportButton", "momo.csv");
        QCOMPARE(shown().of(Box::Save), QStringList({"mobile_money.csv"}));
        // Unlike the sales export, this one writes the cells as shown, with dashes and currency.
        // An amount such as UGX 3,000 holds a comma and must be quoted, or it would split into two
        // columns.
        QCOMPARE(csv, QString("Receipt,Date,Provider,Reference,Amount,Cashier\r\n"
                              "S1,2026-06-01,-,-,\"UGX 3,000\",-\r\n"
                              "S2,2026-06-02,MTN,TX9,\"UGX 6,000\",Joy\r\n"));
    }

    void stock_alerts_by_the_expiry_feature() {
        QFETCH(QString, type);
        QFETCH(bool, expiring);
        // The kind of business has to be set before the tab is built, since it decides whether the
        // expiring list exists at all.
        world().set_up_business(type.toStdString());
        auto milk = add_product({.name = "Milk", .stock = 3, .unit = "L"});
        // This puts the one product into every list: it expires two days after the fixed date, its
        // stock of 3 is below the reorder level of 5, and it has never been sold.
        ex("UPDATE products SET expiry_date='2026-07-02', reorder_level=5 WHERE id=?", {milk});
        auto* tab = build<StockAlertsTab>();
        settle();
        QCOMPARE(find<QTreeView>(tab, "expiringList") != nullptr, expiring);
        // For a shop the list is absent and the lookup gives null, so its cells may be read only
        // when it is expected.
        if (expiring) QCOMPARE(column_texts(find<QTreeView>(tab, "expiringList"), 2), QStringList({"3 L"}));
        QCOMPARE(column_texts(at<QTreeView>(tab, "reorderList"), 1), QStringList({"3 L"}));
        QCOMPARE(column_texts(at<QTreeView>(tab, "reorderList"), 2), QStringList({"5"}));
        auto* dead = at<QTreeView>(tab, "deadStockList");
        QCOMPARE(column_texts(dead, 0), QStringList({"Milk"}));
        QCOMPARE(column_texts(dead, 2), QStringList({"never"}));
    }
    // A pharmacy's lots on the shelf, each with its number, expiry and what is left; the
    // expired one leads and says so, a used-up lot is gone.
    void stock_alerts_list_the_lots_on_the_shelf() {
        world().set_up_business("Pharmacy / Clinic");
        // The product starts with no stock, so the quantities shown can only come from the lots
        // added next.
        auto amox = add_product({.name = "Amoxicillin", .stock = 0, .unit = "caps"});
        // The lots are added out of date order, the latest expiry first, so the order in the list
        // must come from the dates.
        add_batch(amox, 12, "B10", "2026-07-10");
        add_batch(amox, 4, "B7", "2026-06-29");
        add_batch(amox, 5, "B5", "2026-07-01");
        // B5 would expire on 1 July and stand between the other two; with nothing left of it, it
        // must not be listed.
        ex("UPDATE product_batches SET qty_remaining = 0 WHERE batch_no = 'B5'");
        auto* tab = build<StockAlertsTab>();
        settle();
        auto* list = at<QTreeView>(tab, "expiringList");
        QCOMPARE(column_texts(list, 0), QStringList({"Amoxicillin", "Amoxicillin"}));
        QCOMPARE(column_texts(list, 1), QStringList({"2026-06-29", "2026-07-10"}));
        QCOMPARE(column_texts(list, 2), QStringList({"4 caps", "12 caps"}));
        QCOMPARE(column_texts(list, 3), QStringList({"B7", "B10"}));
        // On 30 June the lot of 29 June is past its date, while 10 July is ten days away and falls
        // within the thirty.
        QCOMPARE(column_texts(list, 4), QStringList({"⛔ Expired", "🔴 ≤30d"}));
        QCOMPARE(list->model()->headerData(3, Qt::Horizontal).toString(), QString("Batch"));
        QCOMPARE(list->model()->headerData(4, Qt::Horizontal).toString(), QString("Status"));
    }

    // Qt finds the data slot by its name, so it may stand after the test that uses it.
    void stock_alerts_by_the_expiry_feature_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("expiring");
        QTest::newRow("shop") << "General Retail" << false;
        QTest::newRow("pharmacy") << "Pharmacy / Clinic" << true;
    }
};

QTEST_MAIN(ReportListsTest)
#include "report_lists_test.moc"
