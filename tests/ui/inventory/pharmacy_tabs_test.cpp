// The Pharmacy tab's inner tabs driven as a pharmacist would: the lots with their days to
// expiry, a write-off with its question, receiving a lot with its messages, and the
// register of prescription-only medicines.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/sales/sale.h"
#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/inventory/controlled_register_tab.h"
#include "ui/inventory/expiry_batches_tab.h"
#include "ui/inventory/pharmacy_tab.h"
#include "ui/inventory/receive_stock_tab.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::stock_of;

namespace {

// Reads every column, so comparing a row also fails when a column is added, dropped or moved.
QStringList row_texts(QTreeView* list, int row) {
    QStringList out;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        out << list->model()->index(row, c).data().toString();
    return out;
}

void select_row(QTreeView* list, int row) {
    list->selectionModel()->setCurrentIndex(
        list->model()->index(row, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// These three cover the product's stock, its lots and the log of adjustments, so a refusal cannot
// leave a half-done write in one of them unnoticed.
TableSnapshot stock_snapshot() {
    return snapshot_tables({"products", "product_batches", "stock_adjustments"});
}

}  // namespace

// The inner tabs are built on their own, without the Inventory page around them. After a write
// they ask for a page rebuild, and page_builds counts those requests; nothing is rebuilt here, so
// a list goes on showing what it showed before the write.
class PharmacyTabsTest : public ScreenHost {
    Q_OBJECT

  private slots:
    void init() {
        open({.business = "Pharmacy / Clinic",
              .user = SessionUser{"amina", "Amina N", "Admin"},
              .moment = "2026-06-30T14:05:09"});
    }

    void the_pharmacy_tab_holds_its_three_tabs() {
        auto* tab = build<PharmacyTab>();
        QCOMPARE(sub_tab_captions(at<QTabWidget>(tab, "pharmacyTabs")),
                 (QStringList{"Expiry & Batches", "Receive Stock", "Controlled Register"}));
    }

    void lots_show_days_left_status_and_value() {
        auto p = duvarin::testing::add_product({.name = "Amoxicillin 500mg", .stock = 0});
        // Added first yet expected last: lots are listed by expiry date, and one without a date
        // comes after the dated ones.
        add_batch(p, 40, "", std::nullopt, 100);
        add_batch(p, 12, "B7", "2026-06-29", 250);
        add_batch(p, 3, "C1", "2026-09-29", 1000.5);
        auto* tab = build<ExpiryBatchesTab>();
        auto* list = at<QTreeView>(tab, "lotsList");
        QCOMPARE(list->model()->rowCount(), 3);
        // The lot ran out one day before the pinned clock, hence -1 and expired. The value is
        // quantity times unit cost: 12 × 250 = 3,000.
        QCOMPARE(row_texts(list, 0), (QStringList{"Amoxicillin 500mg", "B7", "2026-06-29", "-1",
                                                  "12", "UGX 3,000", "⛔ Expired"}));
        // From the last day of June it is 31 + 31 + 29 = 91 days. The value 3 × 1000.5 = 3001.5 is
        // shown rounded, as 3,002.
        QCOMPARE(row_texts(list, 1), (QStringList{"Amoxicillin 500mg", "C1", "2026-09-29", "91",
                                                  "3", "UGX 3,002", "🟢 OK"}));
        // Without a date there are no days to count and no status to give, but the lot still has
        // its value: 40 × 100 = 4,000.
        QCOMPARE(row_texts(list, 2),
                 (QStringList{"Amoxicillin 500mg", "", "", "", "40", "UGX 4,000", "—"}));
    }

    void a_write_off_asks_first_and_rebuilds_the_page() {
        auto p = duvarin::testing::add_product({.name = "Cough syrup", .stock = 0});
        add_batch(p, 12, "B7", "2026-05-01");
        // With stock at 5 and the lot at 12, taking off the full lot would give -7. Stock must end
        // at 0, while the adjustment still records the whole -12.
        ex("UPDATE products SET stock_qty=5 WHERE id=?", {p});
        auto* tab = build<ExpiryBatchesTab>();
        const TableSnapshot before = stock_snapshot();

        click(tab, "lotWriteOffButton");
        QCOMPARE(shown().all(), QStringList{"Select a lot first."});
        QCOMPARE(shown().of(Box::Info).size(), 1);

        shown().clear();
        select_row(at<QTreeView>(tab, "lotsList"), 0);
        shown().answers = {false};
        click(tab, "lotWriteOffButton");
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"Write off this lot and remove it from stock?"});
        QCOMPARE(stock_snapshot(), before);
        QCOMPARE(page_builds, 0);

        shown().clear();
        shown().answers = {true};
        // The lot is not selected again: the selection from the declined attempt still stands.
        click(tab, "lotWriteOffButton");
        QCOMPARE(stock_of(p), 0.0);
        QCOMPARE(q1("SELECT qty FROM stock_adjustments WHERE adj_type='Expired write-off'")->real("qty"),
                 -12.0);
        QCOMPARE(page_builds, 1);
        QCOMPARE(shown().of(Box::Info), QStringList());

        // The list still shows the lot (the page was not rebuilt here): a second write-off
        // finds nothing left, says so, and changes nothing.
        const TableSnapshot after = stock_snapshot();
        shown().clear();
        shown().answers = {true};
        click(tab, "lotWriteOffButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"That lot has nothing left to write off."});
        QCOMPARE(stock_snapshot(), after);
        // Even the write-off that found nothing asks for a rebuild, which is what brings an
        // outdated list up to date.
        QCOMPARE(page_builds, 2);
    }

    void receiving_reports_and_rebuilds_the_page() {
        duvarin::testing::add_product({.name = "Amoxicillin", .stock = 0});
        auto ors = duvarin::testing::add_product({.name = "ORS sachet", .stock = 3});
        auto* tab = build<ReceiveStockTab>();
        auto* product = at<QComboBox>(tab, "receiveProductCombo");
        QCOMPARE(product->currentText(), QString("Amoxicillin"));
        // Moves off the product chosen by default, so a receipt that ignored the choice would land
        // on the wrong product and fail the stock check.
        product->setCurrentIndex(1);
        at<QLineEdit>(tab, "receiveBatchEntry")->setText(" L-77 ");
        at<QLineEdit>(tab, "receiveExpiryEntry")->setText("2027-03-31");
        // The comma is dropped on reading, so 3 in stock and 1,200 received make 1203. The message
        // gives the quantity without a comma.
        at<QLineEdit>(tab, "receiveQtyEntry")->setText("1,200");
        at<QLineEdit>(tab, "receiveCostEntry")->setText("450");
        click(tab, "receiveButton");
        QCOMPARE(shown().all(), QStringList{"Received 1200 of ORS sachet."});
        QCOMPARE(stock_of(ors), 1203.0);
        QCOMPARE(q1("SELECT batch_no FROM product_batches")->text("batch_no"), std::string("L-77"));
        QCOMPARE(page_builds, 1);
    }

    void receiving_refusals_store_nothing() {
        duvarin::testing::add_product({.name = "ORS sachet", .stock = 3});
        auto* tab = build<ReceiveStockTab>();
        // One snapshot serves all four rounds, as none of them may store anything.
        const TableSnapshot before = stock_snapshot();
        // Each case has one bad field, so its sentence shows which check spoke; in the last two
        // the quantity 5 is good. No product is set, since the combo opens on the first one.
        struct Case {
            const char* qty;
            const char* cost;
            const char* expiry;
            const char* sentence;
        } cases[] = {
            {"0", "", "", "Enter a quantity."},
            {"ten", "", "", "Enter a quantity."},
            {"5", "cheap", "", "Unit cost must be a number, like 2500."},
            {"5", "", "31/12/2026", "Expiry date must be a date like 2026-12-31."},
        };
        for (const Case& c : cases) {
            shown().clear();
            at<QLineEdit>(tab, "receiveQtyEntry")->setText(c.qty);
            at<QLineEdit>(tab, "receiveCostEntry")->setText(c.cost);
            at<QLineEdit>(tab, "receiveExpiryEntry")->setText(c.expiry);
            click(tab, "receiveButton");
            QCOMPARE(shown().of(Box::Warning), QStringList{c.sentence});
            QCOMPARE(stock_snapshot(), before);
            QCOMPARE(at<QLineEdit>(tab, "receiveQtyEntry")->text(), QString(c.qty));
        }
        QCOMPARE(page_builds, 0);
    }

    void the_register_lists_prescription_medicines_or_says_there_are_none() {
        auto* empty = build<ControlledRegisterTab>();
        QCOMPARE(at<QTreeView>(empty, "registerList")->model()->rowCount(), 0);
        QCOMPARE(at<QLabel>(empty, "registerEmptyNote")->text(),
                 QString("No prescription-only / controlled dispensing recorded yet."));
        // Gone before the second tab is built, so two registers do not stand in the window
        // together. Deleting a QWidget also takes it out of its parent.
        delete empty;

        auto pom = duvarin::testing::add_product({.name = "Amoxicillin", .price = 800, .stock = 9});
        // The class is set before the sale, so the sale is made with a product already marked as
        // prescription-only.
        ex("UPDATE products SET drug_class='POM' WHERE id=?", {pom});
        SaleDetails d;
        // More than enough for the sale: 2 × 800 = 1,600.
        d.paid = 5000;
        d.served_by = "amina";
        d.rx_presc = "Dr Okot";
        d.rx_no = "RX-1";
        SaleResult sale = complete_sale({duvarin::testing::line_for(pom, 2)}, d);
        auto* tab = build<ControlledRegisterTab>();
        auto* list = at<QTreeView>(tab, "registerList");
        QCOMPARE(list->model()->rowCount(), 1);
        QStringList row = row_texts(list, 0);
        // The first cell is left out of the comparison. The rest follow in column order: the
        // sale's reference, the medicine, the quantity, a blank cell, and then values set on d
        // above.
        QCOMPARE(row.mid(1), (QStringList{QString::fromStdString(sale.ref), "Amoxicillin", "2", "",
                                          "Dr Okot", "RX-1", "amina"}));
        // find() gives null when no such widget exists, so it can prove that the note is absent;
        // at() is used where the widget must be there.
        QVERIFY(!find<QLabel>(tab, "registerEmptyNote"));
    }
};

QTEST_MAIN(PharmacyTabsTest)
#include "pharmacy_tabs_test.moc"
