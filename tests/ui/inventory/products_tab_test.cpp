// The Products tab driven as an owner would: figures, expiry notes, the category filter,
// restock, deactivate, the edit window, and the CSV import with its progress and Cancel.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <fstream>

#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/transaction.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/ui_world.h"
#include "ui/inventory/products_rules.h"
#include "ui/inventory/products_tab.h"
#include "ui/widgets/background_work.h"
#include "ui/widgets/session.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::add_product;
using duvarin::testing::count_rows;
using duvarin::testing::stock_of;

namespace {

// Flattens four tables into one string, a line per row in id order, so two calls compare equal as
// long as no row was added, removed or changed. Tests take it before a refused action and again
// after. A stray stock movement or audit entry shows up too, which a check of the product row
// alone would miss.
QString records() {
    QString out;
    for (const char* table : {"products", "stock_adjustments", "product_batches", "audit_log"})
        for (const Row& r : q(std::string("SELECT * FROM ") + table + " ORDER BY id")) {
            out += table;
            for (const Value& v : r.values()) out += "|" + QString::fromStdString(v.text("null"));
            out += "\n";
        }
    return out;
}

// Reads the entries in their shown order, so a comparison pins the order of the categories as well
// as which ones are offered.
QStringList combo_items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// Sets just the two fields the filter test needs: the category to select by and the name to
// recognise the row by. The rest keep their defaults.
ProductListRow row_in(const char* name, const char* category) {
    ProductListRow r;
    r.name = name;
    r.category = category;
    return r;
}

}  // namespace

// QtTest runs the private slots as tests, with init() before and cleanup() after each one, and
// likewise around each data row. The helpers stand outside the slots so they are not taken for
// tests. The tests count whole tables and expect the first supplier to have id 1, so they rely on
// starting from an empty shop.
class ProductsTabTest : public ScreenHost {
    Q_OBJECT

    QTreeView* list(QWidget* tab) { return at<QTreeView>(tab, "productsList"); }
    // Lets the tab settle before reading, then returns the labels in child order. Callers depend
    // on that order: index 0 is the stock valued at cost, which the restock test reads on its own.
    QStringList tile_values(QWidget* tab) {
        settle();
        QStringList out;
        for (QLabel* l : tab->findChildren<QLabel*>("kpiValue")) out << l->text();
        return out;
    }
    // Three products chosen to differ where the tab does: two categories, one supplier, one expiry
    // date before the test's clock, one shortly after it and one missing, and a single stock low
    // enough to be flagged. Several tests quote totals worked out from these prices and
    // quantities, so changing one number here changes their expected texts.
    void stock_a_shop() {
        auto acme = *ex("INSERT INTO suppliers(name) VALUES('Acme Distributors')");
        auto sugar = add_product({.name = "Sugar 1kg", .price = 4000, .stock = 10, .cost = 3000});
        auto milk = add_product({.name = "Milk", .price = 2000, .stock = 3, .cost = 1500});
        auto soap = add_product({.name = "Soap", .price = 1000, .stock = 20, .cost = 700});
        ex("UPDATE products SET category='Food', supplier_id=?, expiry_date='2026-06-01' "
           "WHERE id=?",
           {acme, sugar});
        ex("UPDATE products SET category='Food', expiry_date='2026-07-10' WHERE id=?", {milk});
        ex("UPDATE products SET category='Household' WHERE id=?", {soap});
    }

  private slots:
    // The fixed moment decides which expiry dates count as past or near, so the expected notes do
    // not drift with the real date. The business type matters as well: under this one the tab
    // shows expiry notes, under General Retail it does not. The username given here is the one
    // expected later in the audit entry.
    void init() {
        open({.business = "Supermarket / Wholesale",
              .user = SessionUser{"grace", "Grace A", "Manager"},
              .moment = "2026-06-30T14:05:09"});
    }
    // The watcher set by the import test captures that test's locals by reference. It is dropped
    // here, even after a failed check has left the test early, so no later test can call into
    // variables that are gone.
    void cleanup() {
        set_progress_watcher({});
        close();
    }

    // --- Rules

    void category_filter_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("names");
        // All also brings back the product with an empty category, which no other choice in these
        // rows does.
        QTest::newRow("all") << "All" << QStringList{"Tea", "Soap", "Bread", "Plain"};
        QTest::newRow("one category keeps the order") << "Food" << QStringList{"Tea", "Bread"};
        QTest::newRow("case matters") << "food" << QStringList{};
        QTest::newRow("none left") << "Toys" << QStringList{};
    }
    void category_filter() {
        QFETCH(QString, category);
        QFETCH(QStringList, names);
        // The filter hands back pointers to rows, not copies, so the rows are kept in a named
        // vector that outlives the loop over the result.
        const std::vector<ProductListRow> rows = {row_in("Tea", "Food"),
                                                  row_in("Soap", "Household"),
                                                  row_in("Bread", "Food"), row_in("Plain", "")};
        QStringList got;
        for (const ProductListRow* r : rows_in_category(rows, category.toStdString()))
            got << QString::fromStdString(r->name);
        QCOMPARE(got, names);
    }

    // The texts are made while the rows are being set up, so the test body only compares two
    // strings. No tab or shop data is needed for them.
    void notes_and_reports_data() {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QString>("text");
        // The fields are products added, products skipped and the list of problems. An empty list
        // must leave out the whole problem paragraph, as the row for a clean import shows.
        ImportResult clean{3, 1, {}};
        ImportResult many{0, 0, {"one", "two", "three", "four"}};
        QTest::newRow("one entry")
            << QString::fromStdString(expiry_note("⛔ Expired stock: ", {"Milk (2026-06-01)"}))
            << "⛔ Expired stock: Milk (2026-06-01)";
        QTest::newRow("entries joined")
            << QString::fromStdString(expiry_note("⏳ Expiring within 60 days: ", {"A (x)", "B (y)"}))
            << "⏳ Expiring within 60 days: A (x), B (y)";
        // With a limit of 2, four entries give the first two and a count of the other 4 - 2 = 2.
        QTest::newRow("past the shown ones, a count")
            << QString::fromStdString(expiry_note("L: ", {"a", "b", "c", "d"}, 2))
            << "L: a, b, … and 2 more";
        QTest::newRow("import without problems")
            << QString::fromStdString(import_report(clean))
            << "Imported 3 product(s); skipped 1 (already exist).";
        // Four problems go in and three come out. The fourth is dropped with no count, unlike the
        // expiry note above.
        QTest::newRow("the first three problems")
            << QString::fromStdString(import_report(many))
            << "Imported 0 product(s); skipped 0 (already exist).\n\nProblem: one; two; three";
        QTest::newRow("template saved")
            << QString::fromStdString(template_saved("/tmp/t.csv"))
            << "Template saved:\n/tmp/t.csv\n\nFill it in (one product per row) and use 'Import "
               "from CSV'.";
    }
    void notes_and_reports() {
        QFETCH(QString, made);
        QFETCH(QString, text);
        QCOMPARE(made, text);
    }

    // --- The tab

    void shows_figures_expiry_notes_and_the_list() {
        stock_a_shop();
        auto* tab = build<ProductsTab>();
        // At cost: 10 x 3,000 + 3 x 1,500 + 20 x 700 = 48,500. At selling price: 10 x 4,000 + 3 x
        // 2,000 + 20 x 1,000 = 66,000. The last tile is 1, matching the single product marked low
        // in the list, Milk.
        QCOMPARE(tile_values(tab), (QStringList{"UGX 48,500", "UGX 66,000", "1"}));
        // The clock stands at 2026-06-30, so Sugar's date is past and Milk's is ten days ahead,
        // inside the 60 days. Each product appears in one note only, and Soap, without a date, in
        // neither.
        QCOMPARE(at<QLabel>(tab, "productsExpiredNote")->text(),
                 QString("⛔ Expired stock: Sugar 1kg (2026-06-01)"));
        QCOMPARE(at<QLabel>(tab, "productsExpiringNote")->text(),
                 QString("⏳ Expiring within 60 days: Milk (2026-07-10)"));
        auto* filter = at<QComboBox>(tab, "productsCategoryFilter");
        QCOMPARE(combo_items(filter), (QStringList{"All", "Food", "Household"}));
        QCOMPARE(filter->currentText(), QString("All"));
        QTreeView* l = list(tab);
        // This is neither the order of insertion (Sugar, Milk, Soap) nor plain name order, where
        // Soap would come before Sugar. The two Food products come first, by name, then Household.
        // The column checks below depend on the same row order.
        QCOMPARE(column_texts(l, 0), (QStringList{"Milk", "Sugar 1kg", "Soap"}));
        QCOMPARE(column_texts(l, 2), (QStringList{"", "Acme Distributors", ""}));
        QCOMPARE(column_texts(l, 3), (QStringList{"UGX 2,000", "UGX 4,000", "UGX 1,000"}));
        // The cost column carries no currency prefix, unlike the selling price beside it.
        QCOMPARE(column_texts(l, 4), (QStringList{"1,500", "3,000", "700"}));
        QCOMPARE(column_texts(l, 7), (QStringList{"🔴 Low", "🟢 OK", "🟢 OK"}));

        filter->setCurrentText("Household");
        QCOMPARE(column_texts(l, 0), (QStringList{"Soap"}));
        filter->setCurrentText("All");
        // Going back to All must restore every row, which shows that filtering hides products
        // without losing them.
        QCOMPARE(l->model()->rowCount(), 3);
    }

    void a_shop_without_the_expiry_feature_shows_no_notes() {
        // The business type is changed before the tab is built. The same dated products are then
        // stocked, so a missing note comes from the business type and not from a lack of dates.
        world().set_up_business("General Retail");
        stock_a_shop();
        auto* tab = build<ProductsTab>();
        settle();
        QVERIFY(!find<QLabel>(tab, "productsExpiredNote"));
        QVERIFY(!find<QLabel>(tab, "productsExpiringNote"));
    }

    // Walks the three outcomes in turn: nothing selected, a quantity that is not a number, and a
    // good one. The first two stop with a message.
    void restock_adds_the_typed_quantity_to_the_selected_product() {
        stock_a_shop();
        auto* tab = build<ProductsTab>();
        click(tab, "productsRestockButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Select a product in the list first."});

        // Leaves Soap as the only row, so the later column check has one value and the filter has
        // something to lose when the list is read again.
        at<QComboBox>(tab, "productsCategoryFilter")->setCurrentText("Household");
        select_row(list(tab), "Soap");
        QString before = records();
        at<QLineEdit>(tab, "productsRestockQty")->setText("ten");
        click(tab, "productsRestockButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{"Restock quantity must be a number."});
        QCOMPARE(records(), before);
        QCOMPARE(at<QLineEdit>(tab, "productsRestockQty")->text(), QString("ten"));

        // A thousands separator is accepted in the typed quantity: 20 in stock + 1,500 = 1,520.
        at<QLineEdit>(tab, "productsRestockQty")->setText("1,500");
        click(tab, "productsRestockButton");
        auto soap = q1("SELECT id FROM products WHERE name='Soap'")->integer("id");
        QCOMPARE(stock_of(soap), 1520.0);
        QCOMPARE(count_rows("stock_adjustments",
                            "adj_type='Purchase / Receiving' AND notes='Restock' AND qty=1500"),
                 1);
        // The list is read again with the same filter and the product still selected.
        QCOMPARE(at<QLineEdit>(tab, "productsRestockQty")->text(), QString());
        QCOMPARE(at<QComboBox>(tab, "productsCategoryFilter")->currentText(), QString("Household"));
        QCOMPARE(column_texts(list(tab), 5), QStringList{"1520"});
        QCOMPARE(list(tab)->selectionModel()->selectedRows().size(), 1);
        // Only the cost value of the added stock is new: 48,500 + 1,500 x 700 = 1,098,500.
        QCOMPARE(tile_values(tab)[0], QString("UGX 1,098,500"));
    }

    void deactivate_asks_first() {
        stock_a_shop();
        auto* tab = build<ProductsTab>();
        click(tab, "productsDeactivateButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Select a product first."});
        select_row(list(tab), "Milk");
        // The queued answer stands for the person's reply to the question. It has to be set before
        // the click, because the question is asked while the click is being handled.
        shown().answers = {false};
        click(tab, "productsDeactivateButton");
        QCOMPARE(shown().of(Box::Question),
                 QStringList{"Deactivate 'Milk'? It will be hidden from lists and the POS, but "
                             "its sales history is kept."});
        QCOMPARE(count_rows("products", "active=1"), 3);

        select_row(list(tab), "Milk");
        shown().answers = {true};
        click(tab, "productsDeactivateButton");
        // The row stays in the table with its active flag cleared. The list leaves it out, which
        // the next check shows.
        QCOMPARE(count_rows("products", "name='Milk' AND active=0"), 1);
        QCOMPARE(column_texts(list(tab), 0), (QStringList{"Sugar 1kg", "Soap"}));
    }

    // Follows one window through a refused save and then a good one. Between the two the stock
    // changes elsewhere, so the stock box holds an old figure at the moment of saving.
    void the_edit_window_saves_and_leaves_an_untouched_stock_alone() {
        stock_a_shop();
        auto* tab = build<ProductsTab>();
        click(tab, "productsEditButton");
        QCOMPARE(shown().of(Box::Info), QStringList{"Select a product first."});

        select_row(list(tab), "Soap");
        click(tab, "productsEditButton");
        auto* dialog = at<QDialog>(tab, "editProductDialog");
        QCOMPARE(dialog->windowTitle(), QString("Edit — Soap"));
        QCOMPARE(at<QLineEdit>(dialog, "editProductStock")->text(), QString("20"));
        // The edit boxes hold plain numbers, without the currency or the separators the list uses.
        // A typed separator is still understood, as the save further down shows.
        QCOMPARE(at<QLineEdit>(dialog, "editProductPrice")->text(), QString("1000"));
        QCOMPARE(at<QLineEdit>(dialog, "editProductExpiry")->text(), QString());
        QCOMPARE(at<QComboBox>(dialog, "editProductSupplier")->currentText(), QString("— none —"));

        // A refusal keeps the window as typed and writes nothing.
        QString before = records();
        at<QLineEdit>(dialog, "editProductCost")->setText("abc");
        click(dialog, "editProductSave");
        QCOMPARE(shown().of(Box::Warning), QStringList{"Cost price must be a number."});
        QCOMPARE(records(), before);
        QVERIFY(dialog->isVisible());

        auto soap = q1("SELECT id FROM products WHERE name='Soap'")->integer("id");
        // The window still reads 20 while the shop now holds 15. Writing the box back as it stands
        // would undo the sale, so the save must notice that the stock was not edited and leave 15.
        deduct_stock(soap, 5, "Sale");  // a till sells while the window is open
        at<QLineEdit>(dialog, "editProductCost")->setText("750");
        at<QLineEdit>(dialog, "editProductPrice")->setText("1,200");
        at<QComboBox>(dialog, "editProductSupplier")->setCurrentText("Acme Distributors");
        at<QLineEdit>(dialog, "editProductExpiry")->setText("2027-01-31");
        click(dialog, "editProductSave");
        settle();
        QVERIFY(!find<QDialog>(tab, "editProductDialog"));
        QCOMPARE(stock_of(soap), 15.0);
        auto p = q1("SELECT * FROM products WHERE id=?", {soap});
        QCOMPARE(p->real("selling_price"), 1200.0);
        QCOMPARE(p->real("cost_price"), 750.0);
        QCOMPARE(p->text("expiry_date"), std::string("2027-01-31"));
        QCOMPARE(p->integer("supplier_id"), 1);
        // Changing the selling price leaves an audit entry under the signed-in user, with the old
        // and new price. It is looked up by its action because other columns were changed in the
        // same save.
        auto audit = q1("SELECT * FROM audit_log WHERE action='Price change'");
        QVERIFY(audit);
        QCOMPARE(audit->text("username"), std::string("grace"));
        QCOMPARE(audit->text("details"), std::string("Soap: UGX 1,000 -> UGX 1,200"));
        QCOMPARE(column_texts(list(tab), 3), (QStringList{"UGX 2,000", "UGX 4,000", "UGX 1,200"}));
    }

    // The counterpart of the test above: here the stock box is edited, so the save records a
    // movement for the difference.
    void a_double_click_opens_the_edit_window_and_a_changed_stock_is_corrected() {
        stock_a_shop();
        auto* tab = build<ProductsTab>();
        QTreeView* l = list(tab);
        // Row 0 is Milk because the list puts Food first and sorts by name within it.
        QModelIndex milk = l->model()->index(0, 0);
        // The row is scrolled into view before its rectangle is taken, since that rectangle is in
        // viewport coordinates. The mouse events go to the viewport for the same reason, as it is
        // the widget that receives them in an item view.
        l->scrollTo(milk);
        const QPoint centre = l->visualRect(milk).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
        auto* dialog = at<QDialog>(tab, "editProductDialog");
        QCOMPARE(dialog->windowTitle(), QString("Edit — Milk"));
        at<QLineEdit>(dialog, "editProductStock")->setText("12");
        click(dialog, "editProductSave");
        auto id = q1("SELECT id FROM products WHERE name='Milk'")->integer("id");
        QCOMPARE(stock_of(id), 12.0);
        // The movement holds the change and not the new level: 12 - 3 = 9. No price was touched,
        // so the audit log stays empty.
        QCOMPARE(count_rows("stock_adjustments", "adj_type='Correction' AND qty=9"), 1);
        QCOMPARE(count_rows("audit_log"), 0);
    }

    // Cancels a first import partway, then runs the same file again to its end. How many products
    // the first run adds depends on timing, so the checks are written in terms of that count and
    // not a fixed number.
    void the_import_shows_progress_and_cancel_keeps_what_was_imported() {
        const auto file = world().dir() / "products.csv";
        {
            // The inner block closes the file, and so flushes it, before the import opens it.
            // Binary mode keeps the line ends exactly as written on every platform, and the price
            // is quoted because it contains the separator itself.
            std::ofstream out(file, std::ios::binary);
            out << "name,selling_price,stock_qty\r\n";
            for (int i = 1; i <= 300; ++i) out << "Item " << i << ",\"1,000\",2\r\n";
        }
        auto* tab = build<ProductsTab>();
        // The import waits for the write lock held here until the progress window has
        // shown the file's total, so Cancel comes before it could finish.
        auto held = std::make_unique<Transaction>();
        long long total_seen = 0;
        set_progress_watcher([&](QProgressDialog& box, const Progress& p) {
            total_seen = p.total();
            // The total is 0 until the import knows how many rows there are, so those early calls
            // are let through without cancelling.
            if (p.total() > 0) {
                // A click on the window's Cancel button (QProgressDialog::cancel() would
                // reset the window without telling the work).
                QPushButton* cancel = box.findChild<QPushButton*>();
                QVERIFY(cancel);
                cancel->click();
                // The lock is released only after Cancel has been clicked. The other way round,
                // the import could run on and finish before it was told to stop. A further call is
                // harmless here, as resetting an empty pointer does nothing.
                held.reset();
            }
        });
        shown().files = {QString::fromStdString(file.string())};
        click(tab, "productsImportButton");
        // Shows that the watcher did reach its cancelling branch. Without this, a progress window
        // that never reported a total could go unnoticed.
        QVERIFY(!held);
        QCOMPARE(total_seen, 300LL);
        const int added = static_cast<int>(count_rows("products"));
        QVERIFY2(added < 300, "the import ran to its end");
        // Every product that was added has both its price and its stock, so stopping leaves no row
        // half filled.
        QCOMPARE(count_rows("products", "selling_price=1000 AND stock_qty=2"), added);
        QCOMPARE(shown().of(Box::Info),
                 QStringList{QString("Imported %1 product(s); skipped 0 (already exist).\n\n"
                                     "Problem: Stopped at line %2: the import was cancelled. The "
                                     "products before that line were imported.")
                                 .arg(added)
                                 .arg(added + 2)});
        QCOMPARE(page_builds, 1);

        // The rest on a second run, without Cancel.
        set_progress_watcher({});
        // Drops the first report, since the recorded boxes add up and the next check expects
        // exactly one.
        shown().clear();
        shown().files = {QString::fromStdString(file.string())};
        click(tab, "productsImportButton");
        QCOMPARE(shown().of(Box::Info),
                 QStringList{QString("Imported %1 product(s); skipped %2 (already exist).")
                                 .arg(300 - added)
                                 .arg(added)});
        // The second run skips what the first one added and brings in the remainder, so the two
        // together give each of the 300 items once.
        QCOMPARE(count_rows("products"), 300);
        QCOMPARE(page_builds, 2);
    }

    // A scanner types the code and Enter into the code entry: the product is selected and
    // shown, from another category too; an unknown code only says so.
    void a_scanned_code_selects_its_product_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("category_after");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("in the list") << "All" << "6001234500017" << "Soap" << "All" << QStringList{};
        // Soap is not in Food, so the filter has to move to All for the product to be visible. The
        // next row finds its product in the category already shown and leaves the filter alone.
        QTest::newRow("in another category") << "Food" << "6001234500017" << "Soap" << "All"
                                             << QStringList{};
        // The code is typed in small letters while the product's is stored in capitals, so the
        // match ignores case.
        QTest::newRow("in the category shown") << "Food" << "milk-2" << "Milk" << "Food"
                                               << QStringList{};
        QTest::newRow("unknown") << "Food" << "999" << "" << "Food"
                                 << QStringList{"No product has the barcode or SKU '999'."};
    }
    void a_scanned_code_selects_its_product() {
        QFETCH(QString, category);
        QFETCH(QString, code);
        QFETCH(QString, selected);
        QFETCH(QString, category_after);
        QFETCH(QStringList, boxes);
        stock_a_shop();
        ex("UPDATE products SET sku='6001234500017' WHERE name='Soap'");
        ex("UPDATE products SET sku='MILK-2' WHERE name='Milk'");
        auto* tab = build<ProductsTab>();
        choose(tab, "productsCategoryFilter", category);
        keys(tab, "productsCodeEntry", code, Qt::Key_Return);
        QCOMPARE(shown().all(), boxes);
        QCOMPARE(at<QComboBox>(tab, "productsCategoryFilter")->currentText(), category_after);
        // Asks for the first column of the selected rows, which holds the product name, so the
        // selection can be compared by name.
        const QModelIndexList rows = list(tab)->selectionModel()->selectedRows(0);
        QCOMPARE(rows.size(), qsizetype(selected.isEmpty() ? 0 : 1));
        if (!selected.isEmpty()) QCOMPARE(rows[0].data().toString(), selected);
        // Cleared for the next scan; a code not found stays to be corrected.
        QCOMPARE(at<QLineEdit>(tab, "productsCodeEntry")->text(), selected.isEmpty() ? code : "");
    }

    void the_template_is_saved_where_chosen() {
        auto* tab = build<ProductsTab>();
        click(tab, "productsTemplateButton");  // the picker cancelled: nothing
        QVERIFY(shown().of(Box::Info).isEmpty());
        const QString path = QString::fromStdString((world().dir() / "template.csv").string());
        shown().files = {path};
        click(tab, "productsTemplateButton");
        // Both clicks opened the picker, the cancelled one included, and the suggested file name
        // is what gets recorded for it.
        QCOMPARE(shown().of(Box::Save).size(), 2);
        QCOMPARE(shown().of(Box::Save)[0], QString("duvarin_products_template.csv"));
        QCOMPARE(shown().of(Box::Info), QStringList{QString::fromStdString(template_saved(path.toStdString()))});
        std::ifstream in(world().dir() / "template.csv");
        std::string first;
        std::getline(in, first);
        // Compares only the start of the header, so columns added further along do not break the
        // test and the line ending plays no part.
        QCOMPARE(first.substr(0, 20), std::string("name,category,unit,c"));
    }
};

// The class is declared in a source file, so the code moc generates for it is included right
// below; the slots cannot be found or run without it.
QTEST_MAIN(ProductsTabTest)
#include "products_tab_test.moc"
