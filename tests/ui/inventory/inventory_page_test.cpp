// The Inventory page as an owner moves between its tabs: a write on one tab shows on every
// other tab when it is next opened, without the page being built again and without losing
// what was typed there.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <functional>

#include "core/inventory/expenses.h"
#include "core/inventory/movements.h"
#include "core/inventory/suppliers.h"
#include "core/sales/stock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/ui/support/fit_check.h"
#include "tests/ui/support/page_fit.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/inventory/inventory_page.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;

namespace {

QStringList combo_items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

}  // namespace

// init() builds one whole page and keeps it in page; the tests move between its tabs by caption,
// write on one and read another. The page must stay the same object throughout, since the question
// is which tabs are refreshed and which are left alone. The display test leaves that page aside
// and starts the whole application instead.
class InventoryPageTest : public ScreenHost {
    Q_OBJECT

    InventoryPage* page = nullptr;

    // Going by caption keeps the tests independent of the tab order. A missing caption stops the
    // run, since going on would read or write on whichever tab was open. settle() comes last, so
    // callers look at the tab only after the switch.
    void open_tab(const QString& caption) {
        auto* tabs = at<QTabWidget>(page, "inventoryTabs");
        const int index = sub_tab_index(tabs, caption);
        if (index < 0) qFatal("no tab %s", qPrintable(caption));
        tabs->setCurrentIndex(index);
        settle();
    }

  private slots:
    void init() {
        open({.user = SessionUser{"owner", "Owner", "Admin"}, .moment = "2026-06-30T14:05:09"});
        // These stocks are the base for the sums in the cases: 10 + 5 = 15 for a restock, 4 + 6 =
        // 10 for a receipt. Both products are added before the page is built, so its tabs start
        // out with them.
        duvarin::testing::add_product({.name = "Bread", .price = 3000, .stock = 10});
        duvarin::testing::add_product({.name = "Soap", .price = 1000, .stock = 4});
        page = new InventoryPage(context(), window());
        page->show();
        settle();
    }

    void a_write_shows_on_another_tab_when_it_is_opened_data() {
        // The row carries only a position in cases[], because the steps are lambdas that need the
        // running test. The numbers here and the order of cases[] must be changed together.
        QTest::addColumn<int>("write");
        QTest::newRow("a supplier added is offered on Add Product") << 0;
        QTest::newRow("a restock shows on Stock-take") << 1;
        QTest::newRow("an edited name shows on Stock-take") << 2;
        QTest::newRow("a deactivated product leaves Stock Movements") << 3;
        QTest::newRow("a stock adjustment shows on Products") << 4;
    }

    // Every other tab was built with the page, before the write.
    void a_write_shows_on_another_tab_when_it_is_opened() {
        QFETCH(int, write);
        // A case names the tab to write on, the write, the tab to open next and what it must show.
        // A QCOMPARE that fails inside a lambda returns from that lambda only: the test is marked
        // as failed, but the lines after the call still run.
        const struct Case {
            const char* on;
            std::function<void()> write;
            const char* opened;
            std::function<void()> check;
        } cases[] = {
            {"Suppliers",
             [&] {
                 type(page, "suppliersNameEntry", "Kampala Traders");
                 click(page, "suppliersSaveButton");
             },
             "Add Product",
             [&] {
                 QCOMPARE(combo_items(at<QComboBox>(page, "addSupplier")),
                          (QStringList{"— none —", "Kampala Traders"}));
             }},
            {"Products",
             [&] {
                 select_row(at<QTreeView>(page, "productsList"), "Bread");
                 type(page, "productsRestockQty", "5");
                 click(page, "productsRestockButton");
             },
             "Stock-take",
             [&] {
                 auto* list = at<QTreeView>(page, "stockTakeList");
                 QCOMPARE(column_texts(list, 0), (QStringList{"Bread", "Soap"}));
                 QCOMPARE(column_texts(list, 1), (QStringList{"15 pcs", "4 pcs"}));
             }},
            {"Products",
             [&] {
                 select_row(at<QTreeView>(page, "productsList"), "Bread");
                 click(page, "productsEditButton");
                 // The edit window must be open by the time the click returns, and it is found
                 // beneath the page. The lookups after this start from the dialog, so they cannot
                 // match a field elsewhere on the page.
                 auto* dialog = at<QDialog>(page, "editProductDialog");
                 at<QLineEdit>(dialog, "editProductName")->setText("Brown Bread");
                 click(dialog, "editProductSave");
             },
             "Stock-take",
             [&] {
                 // The sheet orders by category first, which the edit window also saves.
                 QStringList names = column_texts(at<QTreeView>(page, "stockTakeList"), 0);
                 names.sort();
                 QCOMPARE(names, (QStringList{"Brown Bread", "Soap"}));
             }},
            {"Products",
             [&] {
                 select_row(at<QTreeView>(page, "productsList"), "Soap");
                 shown().answers = {true};
                 click(page, "productsDeactivateButton");
             },
             "Stock Movements",
             [&] {
                 QCOMPARE(combo_items(at<QComboBox>(page, "adjustProductCombo")),
                          QStringList{"Bread"});
             }},
            {"Stock Movements",
             [&] {
                 at<QComboBox>(page, "adjustProductCombo")->setCurrentText("Soap");
                 at<QComboBox>(page, "adjustTypeCombo")->setCurrentText("Purchase / Receiving");
                 type(page, "adjustQtyEntry", "6");
                 click(page, "adjustApplyButton");
             },
             "Products",
             [&] {
                 auto* list = at<QTreeView>(page, "productsList");
                 QCOMPARE(column_texts(list, 0), (QStringList{"Bread", "Soap"}));
                 // Soap went from 4 to 10 and now equals Bread's untouched 10.
                 QCOMPARE(column_texts(list, 5), (QStringList{"10", "10"}));
             }},
        };
        const Case& c = cases[write];
        open_tab(c.on);
        // Kept only so that its address can be compared at the end; nothing is called on it.
        QWidget* writer = at<QTabWidget>(page, "inventoryTabs")->currentWidget();
        c.write();
        // A refused write stops the test here, with the warning's own text, instead of showing up
        // as an odd difference on the other tab.
        QCOMPARE(shown().of(Box::Warning), QStringList());
        open_tab(c.opened);
        c.check();
        QCOMPARE(page_builds, 0);
        // The tab written on showed its own write: it is not built again.
        open_tab(c.on);
        QCOMPARE(at<QTabWidget>(page, "inventoryTabs")->currentWidget(), writer);
    }

    // The owner typed a product, went to add its supplier, and came back to finish it.
    void a_tab_built_again_keeps_what_was_typed_in_it() {
        open_tab("Add Product");
        type(page, "addName", "Butter");
        type(page, "addSellingPrice", "4500");
        open_tab("Suppliers");
        type(page, "suppliersNameEntry", "Kampala Traders");
        click(page, "suppliersSaveButton");
        open_tab("Add Product");
        // The typed text survives although the tab did change: the supplier list below has an
        // entry that was not there when the tab was first opened.
        QCOMPARE(at<QLineEdit>(page, "addName")->text(), QString("Butter"));
        QCOMPARE(at<QLineEdit>(page, "addSellingPrice")->text(), QString("4500"));
        auto* supplier = at<QComboBox>(page, "addSupplier");
        QCOMPARE(combo_items(supplier), (QStringList{"— none —", "Kampala Traders"}));
        supplier->setCurrentText("Kampala Traders");
        click(page, "addProductButton");
        QCOMPARE(shown().all(), QStringList{"'Butter' added. Ready for the next product."});
        // The inner join gives a row only if the product's supplier_id points at an existing
        // supplier, so this proves that the choice was stored as a link.
        QCOMPARE(QString::fromStdString(
                     q1("SELECT s.name FROM products p JOIN suppliers s ON s.id = p.supplier_id "
                        "WHERE p.name = 'Butter'")
                         ->text("name")),
                 QString("Kampala Traders"));
    }

    // A count sheet half filled in is the person's work: another tab's write leaves it.
    void a_count_sheet_being_filled_in_is_not_built_again() {
        open_tab("Stock-take");
        auto* list = at<QTreeView>(page, "stockTakeList");
        // setData() returns false when the model turns an edit down, so this makes sure that
        // column 2 took the count before the rest of the test relies on it.
        QVERIFY(list->model()->setData(list->model()->index(0, 2), "12", Qt::EditRole));
        open_tab("Products");
        select_row(at<QTreeView>(page, "productsList"), "Bread");
        type(page, "productsRestockQty", "5");
        click(page, "productsRestockButton");
        open_tab("Stock-take");
        // The pointer is compared first: had the tab been built again, list could point at a
        // deleted widget, and the failed QCOMPARE returns before the next line uses it.
        QCOMPARE(at<QTreeView>(page, "stockTakeList"), list);
        QCOMPARE(list->model()->index(0, 2).data().toString(), QString("12"));
    }

    // Every tab, for a shop and for a pharmacy, on every display size a counter gives the
    // window: each field, button, caption and list column shows whole, and the page
    // scrolls only downwards.
    void every_tab_fits_the_counters_display_data() {
        QTest::addColumn<QString>("business");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QSize>("size");
        const QString shop = "General Retail", pharmacy = "Pharmacy / Clinic";
        const QList<std::pair<QString, QStringList>> tabs = {
            {shop, {"Products"}},
            {shop, {"Add Product"}},
            {shop, {"Stock-take"}},
            {shop, {"Stock Movements"}},
            {shop, {"Suppliers"}},
            {shop, {"Expenses"}},
            {pharmacy, {"Products"}},
            {pharmacy, {"Add Product"}},
            {pharmacy, {"💊 Pharmacy", "Expiry & Batches"}},
            {pharmacy, {"💊 Pharmacy", "Receive Stock"}},
            {pharmacy, {"💊 Pharmacy", "Controlled Register"}},
        };
        // Each of the eleven paths is run at every display size. A path of two captions means a
        // tab inside the Pharmacy tab, so both have to be opened in turn.
        for (const auto& [business, path] : tabs)
            for (const FitSize& s : fit_sizes())
                QTest::newRow(qPrintable(QString("%1, %2, %3")
                                             .arg(business, path.join(" / "), s.name)))
                    << business << path << s.size;
    }
    void every_tab_fits_the_counters_display() {
        QFETCH(QString, business);
        QFETCH(QStringList, tabs);
        QFETCH(QSize, size);
        const QString pharmacy = "Pharmacy / Clinic";
        // Opens a new world in place of the one from init(), this time with the row's kind of
        // business. The page made in init() is not used from here on.
        open({.business = business.toStdString(), .moment = "2026-06-30T14:05:09", .show = false});
        // The account must exist before start_app() is given the same name and password.
        world().add_account("owner", "secret-1", "Admin");
        const std::int64_t amox = duvarin::testing::add_product(
            {.name = "Amoxicillin 500mg capsules", .price = 12500, .stock = 0, .cost = 8000});
        duvarin::testing::add_product(
            {.name = "Cooking oil 1L", .price = 9000, .stock = 24, .cost = 7200, .unit = "litre"});
        if (business == pharmacy) add_batch(amox, 400, "AMX-2291", std::string("2026-10-28"), 8000);
        adjust_stock(amox, "Damaged / Write-off", "-6", "Water damage");
        add_supplier({"Mukwano Industries", "Peter Okot", "0701 880112", "sales@mukwano.com",
                      "Cooking oil, detergents", ""});
        // Long texts and a large amount put the columns to the test: with 18% VAT on top,
        // 1,840,000 comes to 2,171,200.
        add_expense({"2026-06-03", "Supplies / Stock", "Bidco Uganda", "1,840,000", true,
                     "Cooking oil, 40 cartons"});
        start_app("owner", "secret-1", Page::Inventory, size);
        fit_window(app.get(), size);
        // Checked, so that the fit is not measured on some other tab when a caption cannot be
        // opened.
        QVERIFY(open_tabs(app->content_area(), tabs));
        const QStringList faults = page_fit_faults(app->content_area(), size);
        // The message joins the faults one per line, so a single run names them all.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

QTEST_MAIN(InventoryPageTest)
#include "inventory_page_test.moc"
