// The Add Product tab: the field table by business, a save that clears the form back to
// how it was built, a refusal that keeps it as typed, and the page's tabs that list
// products showing the new one when next opened.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "core/store/db.h"
#include "core/store/settings.h"
#include "tests/support/shop.h"
#include "tests/ui/support/screen_host.h"
#include "tests/ui/support/table_snapshot_qt.h"
#include "tests/ui/support/ui_world.h"
#include "ui/inventory/add_product_fields.h"
#include "ui/inventory/add_product_tab.h"
#include "ui/inventory/inventory_page.h"
#include "ui/widgets/session.h"
#include "ui/widgets/sub_tabs.h"

using namespace duvarin;
using namespace duvarin::ui;
using namespace duvarin::ui::testing;
using duvarin::testing::count_rows;

namespace {

// The form is tested in two layers. The first calls add_form_shape on a view put together here
// from a Profile and fixed lists, and checks which fields come out, in what order and with what
// first values, without building a tab. The second builds the tab or the whole inventory page,
// types and clicks as a user would, then compares the messages, the database rows and the widgets.
// In that layer the business and any supplier or product the form needs must be stored before the
// tab is built. The supplier id 7 is made up and is only expected back from supplier_at.
AddProductView view_for(const std::string& type) {
    const Profile p(type);
    AddProductView v;
    v.pharmacy = p.is_pharmacy();
    v.service_business = p.is_service_business();
    v.features = p.features();
    v.default_kind = p.default_item_kind();
    v.suppliers = {{7, "Medipharm"}};
    v.categories = {"Food & Beverages", "Other"};
    v.units = {"pcs", "kg"};
    v.kinds = {"Product", "Service"};
    return v;
}

// The keys keep the order of the fields, so the table below fixes the order of the form and not
// just its contents.
QStringList keys_of(const AddFormShape& s) {
    QStringList out;
    for (const AddField& f : s.fields) out << QString::fromStdString(f.key);
    return out;
}

// Every row the tab may write, as text: a refusal must leave it as it was.
TableSnapshot stock_snapshot() {
    // Batches are included because opening stock can be stored as a lot instead of an adjustment,
    // as the pharmacy case shows.
    return snapshot_tables({"products", "product_batches", "stock_adjustments"});
}

}  // namespace

class AddProductTabTest : public ScreenHost {
    Q_OBJECT

    AddProductTab* build(const std::string& type) {
        // The business comes first, because its type decides which fields the tab is built with.
        world().set_up_business(type);
        // The call is qualified because this class's own build hides the template of the same name
        // in the base class.
        return ScreenHost::build<AddProductTab>();
    }

  private slots:
    // No business is set up here, since each case on a built form chooses its own type. The user
    // is a manager for all of them.
    void init() { open({.business = "", .user = SessionUser{"amina", "Amina N", "Manager"}}); }

    // --- The field table

    void field_table_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("service_hint");
        QTest::addColumn<bool>("medicine_heading");
        // Each expected form is put together from these groups: the base fields, the barcode where
        // there is one, the fields after it, then the extras. For the pharmacy that is 6 + 1 + 5 +
        // 2 + 9, or 23 fields.
        const QStringList base{"name", "selling_price", "stock_qty", "cost_price", "category", "unit"};
        const QStringList after_sku{"reorder_level", "supplier", "vat", "notes", "kind"};
        const QStringList lots{"batch_no", "expiry_date"};
        const QStringList medicine{"generic_name", "brand_name", "strength", "formulation",
                                   "drug_class", "nda_reg_no", "pack_size", "sell_unit",
                                   "cold_chain"};
        const QString product = "Add a product", service = "Add a service or product";
        // clang-format off
        QTest::newRow("shop: barcode")         << "General Retail" << base + QStringList{"sku"} + after_sku << product << "Product" << false << false;
        QTest::newRow("supermarket: lots")     << "Supermarket / Grocery" << base + QStringList{"sku"} + after_sku + lots << product << "Product" << false << false;
        QTest::newRow("pharmacy: medicine")    << "Pharmacy / Clinic" << base + QStringList{"sku"} + after_sku + lots + medicine << product << "Product" << false << true;
        // A service business loses the barcode field and gains the commission, which goes at the
        // very end.
        QTest::newRow("salon: no barcode")     << "Salon / Barbershop" << base + after_sku + QStringList{"commission_pct"} << service << "Service" << true << false;
        // The restaurant is the one service business here that also tracks lots, and these come
        // before the commission.
        QTest::newRow("restaurant")            << "Restaurant / Bar" << base + after_sku + lots + QStringList{"commission_pct"} << service << "Service" << true << false;
        QTest::newRow("hotel")                 << "Hotel / Guesthouse" << base + after_sku + QStringList{"commission_pct"} << service << "Service" << true << false;
        QTest::newRow("agent: no barcode")     << "Mobile Money / Agent Banking" << base + after_sku << product << "Product" << false << false;
        // Business types match by exact case, so this spelling gets the plain shop form with
        // neither lots nor medicine fields.
        QTest::newRow("lower-case pharmacy is a shop") << "pharmacy" << base + QStringList{"sku"} + after_sku << product << "Product" << false << false;
        // clang-format on
    }
    void field_table() {
        QFETCH(QString, type);
        QFETCH(QStringList, keys);
        QFETCH(QString, title);
        QFETCH(QString, kind);
        QFETCH(bool, service_hint);
        QFETCH(bool, medicine_heading);
        const AddFormShape s = add_form_shape(view_for(type.toStdString()));
        QCOMPARE(keys_of(s), keys);
        QCOMPARE(QString::fromStdString(s.title), title);
        QCOMPARE(s.service_hint, service_hint);
        QCOMPARE(s.medicine_heading, medicine_heading);
        // Counts the fields placed on each row of the form. The count goes up before it is
        // compared, so a fifth field on the same row fails.
        std::map<int, int> per_row;
        for (const AddField& f : s.fields) {
            QVERIFY(++per_row[f.row] <= 4);
            // The kind field must start on the kind natural to the business, Service for a salon
            // and Product for a shop.
            if (f.key == "kind") QCOMPARE(QString::fromStdString(f.initial), kind);
        }
    }

    void field_labels_kinds_and_first_values() {
        const AddFormShape s = add_form_shape(view_for("Pharmacy / Clinic"));
        // Finds a field by key and gives back a copy. A key that is not in the form ends the run
        // through qFatal, which never returns, so the lambda needs no value for that path.
        auto of = [&](const std::string& key) {
            for (const AddField& f : s.fields)
                if (f.key == key) return f;
            qFatal("no field %s", key.c_str());
        };
        QCOMPARE(of("name").label, std::string("Product name *"));
        QCOMPARE(of("sku").label, std::string("SKU / Barcode"));
        QCOMPARE(of("reorder_level").initial, std::string("5"));
        QCOMPARE(of("pack_size").initial, std::string("1"));
        QCOMPARE(of("pack_size").row, 6);
        QCOMPARE(of("cold_chain").kind, AddFieldKind::Check);
        QCOMPARE(of("cold_chain").row, 7);
        QCOMPARE(of("expiry_date").kind, AddFieldKind::Date);
        // The "none" entry is put ahead of the view's suppliers, so a position in this list is one
        // higher than the supplier's place in the view.
        QCOMPARE(of("supplier").values, (std::vector<std::string>{"— none —", "Medipharm"}));
        QCOMPARE(of("supplier").initial, std::string("— none —"));
        QCOMPARE(of("drug_class").values, (std::vector<std::string>{"OTC", "POM", "Controlled"}));
        QCOMPARE(of("category").initial, std::string("Food & Beverages"));
        const AddFormShape salon = add_form_shape(view_for("Salon / Barbershop"));
        // The commission is the salon's last field, so back() reaches it without a lookup.
        QCOMPARE(salon.fields.back().label, std::string("Commission % (services)"));
        QCOMPARE(salon.fields.back().initial, std::string("0"));
        const AddProductView v = view_for("General Retail");
        // Position 0 is the "none" entry and gives no supplier, position 1 is the first real one
        // with id 7, and position 2 lies past the end of a one-supplier list and gives none again.
        QCOMPARE(supplier_at(v, 0), std::optional<std::int64_t>());
        QCOMPARE(supplier_at(v, 1), std::optional<std::int64_t>(7));
        QCOMPARE(supplier_at(v, 2), std::optional<std::int64_t>());
    }

    // --- The form at work

    void salon_service_saves_and_the_form_comes_back_as_built() {
        AddProductTab* tab = build("Salon / Barbershop");
        QCOMPARE(at<QLabel>(tab, "addProductFormTitle")->text(), QString("Add a service or product"));
        QVERIFY(find<QLabel>(tab, "addServiceHint"));
        QVERIFY(!find<QLineEdit>(tab, "addSku"));
        // This pointer is read again after the save, so the form has to reset the widgets it has.
        // Rebuilding them would leave the pointer dangling.
        auto* kind = at<QComboBox>(tab, "addKind");
        QCOMPARE(kind->currentText(), QString("Service"));
        type(tab, "addName", "Haircut");
        // The thousands comma is accepted and the price is stored as 15000.
        type(tab, "addSellingPrice", "15,000");
        // A service holds no stock: the 10 typed here must be dropped, leaving a quantity of 0 and
        // no stock adjustment.
        type(tab, "addStockQty", "10");
        type(tab, "addCommissionPct", "12.5");
        // Left blank on purpose: the saved row must fall back to a reorder level of 5.
        type(tab, "addReorderLevel", "");
        at<QComboBox>(tab, "addUnit")->setCurrentText("service");
        at<QCheckBox>(tab, "addVat")->setChecked(true);
        // Focus is moved away from the name first, so the last check of this case proves that the
        // save brought it back.
        at<QLineEdit>(tab, "addSellingPrice")->setFocus();
        click(tab, "addProductButton");

        // Comparing all messages, not only the information ones, shows that no warning came along
        // with the success.
        QCOMPARE(shown().all(), QStringList{"'Haircut' added. Ready for the next product."});
        auto r = q1("SELECT * FROM products WHERE name='Haircut'");
        QVERIFY(r);
        QCOMPARE(r->text("kind"), std::string("Service"));
        QCOMPARE(r->real("stock_qty"), 0.0);
        QCOMPARE(r->real("selling_price"), 15000.0);
        QCOMPARE(r->real("reorder_level"), 5.0);
        QCOMPARE(r->real("commission_pct"), 12.5);
        QCOMPARE(r->text("unit"), std::string("service"));
        QCOMPARE(r->integer("vat_applicable"), 1);
        QCOMPARE(count_rows("stock_adjustments"), 0);

        // From here on each field must be back at its first value, which is not always blank: the
        // reorder level returns to 5, the commission to 0 and the unit to pcs.
        QCOMPARE(kind->currentText(), QString("Service"));
        QCOMPARE(at<QLineEdit>(tab, "addName")->text(), QString());
        QCOMPARE(at<QLineEdit>(tab, "addSellingPrice")->text(), QString());
        QCOMPARE(at<QLineEdit>(tab, "addReorderLevel")->text(), QString("5"));
        QCOMPARE(at<QLineEdit>(tab, "addCommissionPct")->text(), QString("0"));
        QCOMPARE(at<QComboBox>(tab, "addUnit")->currentText(), QString("pcs"));
        QVERIFY(!at<QCheckBox>(tab, "addVat")->isChecked());
        QVERIFY(at<QPushButton>(tab, "addProductButton")->isEnabled());
        QCOMPARE(window()->focusWidget(), at<QLineEdit>(tab, "addName"));
    }

    void a_refusal_keeps_the_form_as_typed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("sku");
        QTest::addColumn<QString>("sentence");
        // A name of spaces alone counts as no name.
        QTest::newRow("no name") << "  " << "100" << "" << "Enter a product name.";
        // The stored product is 'Sugar 1KG' with code 'abc', so this row and the next show that
        // names and codes are compared without regard to case. The sentence quotes what was typed,
        // not what is stored.
        QTest::newRow("same name, other case") << "sugar 1kg" << "100" << "" << "A product named 'sugar 1kg' already exists.";
        QTest::newRow("same code, other case") << "Salt" << "100" << "ABC" << "SKU/Barcode 'ABC' is already in use.";
        // Text such as nan can be read as a floating-point value, and it is neither below zero nor
        // above it, so a check for negative prices alone would let it through.
        QTest::newRow("nan price") << "Salt" << "nan" << "" << "Selling price must be a number.";
        QTest::newRow("negative price") << "Salt" << "-100" << "" << "Selling price cannot be negative.";
    }
    void a_refusal_keeps_the_form_as_typed() {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, sku);
        QFETCH(QString, sentence);
        // Stored before the snapshot is taken, so it stands on both sides of the comparison and
        // only a write by the refused save can make them differ.
        duvarin::testing::add_product({.name = "Sugar 1KG", .sku = "abc"});
        AddProductTab* tab = build("General Retail");
        const TableSnapshot before = stock_snapshot();
        type(tab, "addName", name);
        type(tab, "addSellingPrice", price);
        type(tab, "addSku", sku);
        // The quantity and category are valid and differ from their first values, so a form that
        // was cleared by mistake would show it in these fields too.
        type(tab, "addStockQty", "4");
        at<QComboBox>(tab, "addCategory")->setCurrentText("Other");
        click(tab, "addProductButton");
        QCOMPARE(shown().of(Box::Warning), QStringList{sentence});
        QCOMPARE(shown().of(Box::Info), QStringList{});
        // A refusal must write nothing at all, so the rows are compared as a whole and not just
        // counted.
        QCOMPARE(stock_snapshot(), before);
        QCOMPARE(at<QLineEdit>(tab, "addName")->text(), name);
        QCOMPARE(at<QLineEdit>(tab, "addSellingPrice")->text(), price);
        QCOMPARE(at<QLineEdit>(tab, "addStockQty")->text(), QString("4"));
        QCOMPARE(at<QComboBox>(tab, "addCategory")->currentText(), QString("Other"));
    }

    void pharmacy_opens_with_a_batch_from_the_chosen_supplier() {
        // The supplier goes in before the tab is built, so that its list can offer the name. The
        // new row's id is kept to compare with the product and the lot.
        const auto supplier = *ex("INSERT INTO suppliers(name) VALUES('Medipharm')");
        AddProductTab* tab = build("Pharmacy / Clinic");
        QVERIFY(find<QLabel>(tab, "addMedicineHeading"));
        type(tab, "addName", "Amoxicillin 500mg");
        type(tab, "addStockQty", "20");
        type(tab, "addCostPrice", "300");
        type(tab, "addExpiryDate", "2027-03-31");
        // A pack size of zero is not refused; it is stored as 1.
        type(tab, "addPackSize", "0");
        at<QComboBox>(tab, "addSupplier")->setCurrentText("Medipharm");
        at<QComboBox>(tab, "addDrugClass")->setCurrentText("POM");
        at<QCheckBox>(tab, "addColdChain")->setChecked(true);
        click(tab, "addProductButton");
        QCOMPARE(shown().all(), QStringList{"'Amoxicillin 500mg' added. Ready for the next product."});
        auto p = *q1("SELECT * FROM products WHERE name='Amoxicillin 500mg'");
        QCOMPARE(p.real("stock_qty"), 20.0);
        QCOMPARE(p.integer("supplier_id"), supplier);
        QCOMPARE(p.text("drug_class"), std::string("POM"));
        QCOMPARE(p.integer("cold_chain"), 1);
        QCOMPARE(p.real("pack_size"), 1.0);
        // The opening 20 becomes a lot named OPENING, which carries the typed expiry date and the
        // chosen supplier. For this business the lot takes the place of an opening stock
        // adjustment, hence the count of 0 below.
        auto lot = *q1("SELECT * FROM product_batches WHERE product_id=?", {p.integer("id")});
        QCOMPARE(lot.text("batch_no"), std::string("OPENING"));
        QCOMPARE(lot.text("expiry_date"), std::string("2027-03-31"));
        QCOMPARE(lot.integer("supplier_id"), supplier);
        QCOMPARE(count_rows("stock_adjustments", "adj_type='Opening Stock'"), 0);

        // The choices go back to their first entries and the date to empty, so the next medicine
        // does not inherit this one's supplier, class or expiry.
        QCOMPARE(at<QComboBox>(tab, "addSupplier")->currentText(), QString("— none —"));
        QCOMPARE(at<QComboBox>(tab, "addDrugClass")->currentText(), QString("OTC"));
        QCOMPARE(at<QLineEdit>(tab, "addPackSize")->text(), QString("1"));
        QCOMPARE(at<QLineEdit>(tab, "addExpiryDate")->text(), QString());
        QVERIFY(!at<QCheckBox>(tab, "addColdChain")->isChecked());
        QCOMPARE(at<QComboBox>(tab, "addKind")->currentText(), QString("Product"));
    }

    // A date in day/month/year form is refused even though no quantity was typed. No product is
    // stored, and the text stays in the field to be corrected.
    void a_bad_expiry_date_is_refused() {
        AddProductTab* tab = build("Supermarket / Grocery");
        type(tab, "addName", "Milk 500ml");
        type(tab, "addExpiryDate", "31/12/2026");
        click(tab, "addProductButton");
        QCOMPARE(shown().all(), QStringList{"Expiry date must be a date like 2026-12-31."});
        QCOMPARE(count_rows("products"), 0);
        QCOMPARE(at<QLineEdit>(tab, "addExpiryDate")->text(), QString("31/12/2026"));
    }

    // The page's other tabs were built before the add: the ones that list products show
    // the new one when next opened, without rebuilding the whole page.
    void the_stock_take_tab_shows_a_new_product_when_next_opened() {
        world().set_up_business("General Retail");
        // Bread is there before the page is built, so the stock-take list has one product to begin
        // with and must show two after the add.
        duvarin::testing::add_product({.name = "Bread"});
        auto* page = new InventoryPage(context(), window());
        page->show();
        settle();
        auto* tabs = at<QTabWidget>(page, "inventoryTabs");
        // Tabs are reached by caption, so the steps do not depend on their positions; the order is
        // checked once, near the end.
        tabs->setCurrentIndex(sub_tab_index(tabs, "Add Product"));
        type(page, "addName", "Butter");
        click(page, "addProductButton");
        QCOMPARE(shown().all(), QStringList{"'Butter' added. Ready for the next product."});
        tabs->setCurrentIndex(sub_tab_index(tabs, "Stock-take"));
        // The list is looked up only after the tab has been opened and its reads have finished, so
        // the count cannot come from the rows shown before the add.
        settle();
        auto* list = at<QTreeView>(page, "stockTakeList");
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(tabs->currentIndex(), sub_tab_index(tabs, "Stock-take"));
        QCOMPARE(sub_tab_captions(tabs).size(), 6);
        QCOMPARE(sub_tab_captions(tabs)[2], QString("Stock-take"));
        // The count of page rebuilds must still be zero, which shows that the tab refreshed its
        // own list. A rebuild would also have thrown away what was typed on the other tabs.
        QCOMPARE(page_builds, 0);
    }
};

QTEST_MAIN(AddProductTabTest)
#include "add_product_tab_test.moc"
