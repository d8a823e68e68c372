/*
 * Checks how a product is added from a form of typed text: which defaults fill empty fields, what
 * is refused, and how the opening quantity is recorded. The business type is read from the
 * settings, so tests that depend on it call business() first. In a pharmacy or clinic the opening
 * quantity becomes a batch with its movement, elsewhere a movement alone, and a service keeps no
 * stock. Refusals go through expect_refused, which compares the stock tables before and after. The
 * later tests add products from two threads and from the JSON form, and read the choices offered
 * for the form.
 */
#include "core/inventory/new_product.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/whole_operation.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

#include <nlohmann/json.hpp>

namespace duvarin {
namespace {

using duvarin::testing::count_rows;
using duvarin::testing::snapshot_tables;
using duvarin::testing::StoreTest;
using duvarin::testing::TableSnapshot;

// Every row an add may write, as text: a refusal must leave it as it was.
TableSnapshot stock_snapshot() {
    return snapshot_tables({"products", "product_batches", "stock_adjustments"});
}

// The product must exist, since the row is used without a check; the tests pass ids that
// add_product has just returned.
Row product(std::int64_t id) {
    return *q1("SELECT * FROM products WHERE id=?", {id});
}

// The fixed clock sets the date expected on the opening movements, 2026-06-30.
class NewProductTest : public StoreTest {
  protected:
    clock::FixedClock at_{"2026-06-30T14:05:09"};

    // Replaces the business type for whatever the test does next, so a test can switch business
    // halfway.
    void business(const char* type) { set_setting("business_type", type); }

    // Passes only if add_product throws a UserError with exactly this sentence and the stock
    // tables stay the same. Products, batches and movements are compared together, so an add that
    // stopped halfway would be caught too.
    void expect_refused(const NewProduct& p, const std::string& sentence) {
        const TableSnapshot before = stock_snapshot();
        try {
            add_product(p);
            ADD_FAILURE() << "added; expected: " << sentence;
        } catch (const UserError& e) {
            EXPECT_EQ(e.what(), sentence);
        }
        EXPECT_EQ(stock_snapshot(), before) << sentence;
    }
};

// How the opening quantity comes in: a batch in a pharmacy, a movement elsewhere, nothing
// for a service or an empty quantity.
TEST_F(NewProductTest, OpensStockByBusinessAndKind) {
    // A typed quantity of 20 in a pharmacy gives a batch, named OPENING when no number was typed,
    // and a movement that quotes it. A shop gets the movement "Opening Stock" and no batch, even
    // when a batch number was typed. A service typed with 10 ends at 0 and writes neither, as does
    // a product with an empty or zero quantity.
    const struct {
        const char* label;
        const char* type;
        const char* kind;
        const char* qty;
        const char* batch;
        const char* expiry;
        double stock;
        const char* lot;  // nullptr: no batch written
        const char* movement_type;  // nullptr: no movement
        const char* movement_notes;
    } cases[] = {
        {"pharmacy, no batch number", "Pharmacy / Clinic", "Product", "20", "", "", 20, "OPENING",
         "Batch received", "Opening stock (batch OPENING, exp -)"},
        {"pharmacy, typed lot", "Pharmacy / Clinic", "", "20", "B12", "2026-11-30", 20, "B12",
         "Batch received", "Opening stock (batch B12, exp 2026-11-30)"},
        {"clinic, thousands", "Clinic / Health Centre", "Product", "1,200", "", "", 1200,
         "OPENING", "Batch received", "Opening stock (batch OPENING, exp -)"},
        {"shop", "General Retail", "Product", "20", "", "", 20, nullptr, "Opening Stock",
         "Opening balance"},
        {"supermarket keeps the lot on the product only", "Supermarket / Grocery", "Product",
         "20", "L7", "2026-11-30", 20, nullptr, "Opening Stock", "Opening balance"},
        {"salon service", "Salon / Barbershop", "Service", "10", "", "", 0, nullptr, nullptr,
         nullptr},
        {"pharmacy service", "Pharmacy / Clinic", "Service", "10", "", "", 0, nullptr, nullptr,
         nullptr},
        {"salon product", "Salon / Barbershop", "Product", "4", "", "", 4, nullptr,
         "Opening Stock", "Opening balance"},
        {"pharmacy, nothing in stock", "Pharmacy / Clinic", "Product", "", "", "", 0, nullptr,
         nullptr, nullptr},
        {"shop, zero", "General Retail", "Product", "0", "", "", 0, nullptr, nullptr, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        business(c.type);
        // Names must differ because the cases share one store, and a repeated name would be
        // refused.
        const std::string name = "Item " + std::to_string(++n);
        // Counted before each add, since the rows of earlier cases are still in the tables. The
        // checks below look for a growth of one or none.
        const auto movements = count_rows("stock_adjustments");
        const auto lots = count_rows("product_batches");
        std::int64_t id = add_product({.name = name, .stock_qty = c.qty, .cost_price = "300",
                                       .kind = c.kind, .batch_no = c.batch,
                                       .expiry_date = c.expiry});
        EXPECT_EQ(product(id).real("stock_qty"), c.stock);
        // A null pointer means that no batch is expected, so there is none to look up. The count
        // further down then confirms that none was written.
        if (c.lot) {
            auto lot = q1("SELECT * FROM product_batches WHERE product_id=?", {id});
            ASSERT_TRUE(lot);
            EXPECT_EQ(lot->text("batch_no"), c.lot);
            EXPECT_EQ(lot->real("qty_remaining"), c.stock);
            EXPECT_EQ(lot->real("cost_price"), 300);
            // An empty expiry must be stored as NULL, which reads back here as the word "null".
            // The first character tells whether a date was typed.
            EXPECT_EQ(lot->text("expiry_date", "null"), *c.expiry ? c.expiry : "null");
        }
        EXPECT_EQ(count_rows("product_batches"), lots + (c.lot ? 1 : 0));
        EXPECT_EQ(count_rows("stock_adjustments"), movements + (c.movement_type ? 1 : 0));
        if (c.movement_type) {
            auto m = q1("SELECT * FROM stock_adjustments WHERE product_id=?", {id});
            ASSERT_TRUE(m);
            EXPECT_EQ(m->text("product_name"), name);
            EXPECT_EQ(m->text("adj_type"), c.movement_type);
            // The opening movement carries the whole opening quantity, so the log explains the
            // product's stock from its first row.
            EXPECT_EQ(m->real("qty"), c.stock);
            EXPECT_EQ(m->text("notes"), c.movement_notes);
            EXPECT_EQ(m->text("adj_date"), "2026-06-30");
        }
    }
}

// The name is the only field given. Prices, stock and commission become 0, the reorder level 5 and
// the pack size 1, while an expiry and a supplier that were not given are stored as NULL and not
// as empty text or 0.
TEST_F(NewProductTest, EmptyFieldsTakeTheirDefaults) {
    std::int64_t id = add_product({.name = "  Rice 5kg  "});
    Row r = product(id);
    EXPECT_EQ(r.text("name"), "Rice 5kg");
    EXPECT_EQ(r.real("selling_price"), 0);
    EXPECT_EQ(r.real("cost_price"), 0);
    EXPECT_EQ(r.real("stock_qty"), 0);
    EXPECT_EQ(r.real("reorder_level"), 5);
    EXPECT_EQ(r.real("pack_size"), 1);
    EXPECT_EQ(r.real("commission_pct"), 0);
    EXPECT_EQ(r.text("unit"), "pcs");
    EXPECT_EQ(r.text("kind"), "Product");
    EXPECT_EQ(r.text("drug_class"), "OTC");
    EXPECT_EQ(r.text("sku"), "");
    EXPECT_TRUE(r.is_null("expiry_date"));
    EXPECT_TRUE(r.is_null("supplier_id"));
    EXPECT_EQ(r.integer("vat_applicable"), 0);
    EXPECT_EQ(r.integer("active"), 1);
}

TEST_F(NewProductTest, StoresWhatWasTyped) {
    business("Pharmacy / Clinic");
    // Inserting returns the new row's id, which the product then has to carry as its supplier.
    std::int64_t supplier = *ex("INSERT INTO suppliers(name) VALUES('Medipharm')");
    // The fields differ from their defaults wherever that is possible, so one that was dropped on
    // the way to the table would show up. The quantity is left empty although a batch number is
    // typed: the number is kept on the product without opening a batch.
    std::int64_t id = add_product(
        {.name = "Amoxicillin 500mg", .selling_price = "1,500", .stock_qty = "",
         .cost_price = "900.5", .category = "Medicines & Health", .unit = "capsule",
         .sku = " 6001 ", .reorder_level = "0", .supplier_id = supplier, .vat = true,
         .notes = "shelf B", .kind = "Product", .batch_no = "A1", .expiry_date = "2027-01-31",
         .commission_pct = "2.5", .generic_name = "Amoxicillin", .brand_name = "Amoxil",
         .strength = "500mg", .formulation = "Capsule", .drug_class = "POM",
         .nda_reg_no = "NDA/1", .pack_size = "0", .sell_unit = "capsule", .cold_chain = true});
    Row r = product(id);
    EXPECT_EQ(r.real("selling_price"), 1500);
    EXPECT_EQ(r.real("cost_price"), 900.5);
    EXPECT_EQ(r.text("sku"), "6001");
    EXPECT_EQ(r.real("reorder_level"), 0);  // typed 0 is kept; only an empty field is 5
    EXPECT_EQ(r.real("pack_size"), 1);      // a pack of 0 makes no sense
    EXPECT_EQ(r.integer("supplier_id"), supplier);
    EXPECT_EQ(r.integer("vat_applicable"), 1);
    EXPECT_EQ(r.integer("cold_chain"), 1);
    EXPECT_EQ(r.text("batch_no"), "A1");
    EXPECT_EQ(r.text("expiry_date"), "2027-01-31");
    EXPECT_EQ(r.real("commission_pct"), 2.5);
    EXPECT_EQ(r.text("drug_class"), "POM");
    EXPECT_EQ(r.text("generic_name"), "Amoxicillin");
    EXPECT_EQ(r.text("nda_reg_no"), "NDA/1");
    EXPECT_EQ(r.text("sell_unit"), "capsule");
    EXPECT_EQ(count_rows("product_batches"), 0);  // nothing in stock: no opening lot
}

// Names and codes are compared without regard to case and after trimming, and only against active
// products. The sentence quotes what was typed, trimmed but in its own case, and not the stored
// spelling.
TEST_F(NewProductTest, NamesAndCodesRepeatOnlyWhenTheOtherIsDeactivated) {
    add_product({.name = "Sugar 1KG", .sku = "abc"});
    add_product({.name = "Salt", .sku = ""});
    // With a pattern match, "_" would stand for any character and A_C would wrongly match ABC. The
    // product named ABC with the code XYZ, added further down, must get through.
    add_product({.name = "A_C", .sku = "X_Z"});
    std::int64_t old = add_product({.name = "Old tea", .sku = "TEA1"});
    // Once inactive, this product frees both its name and its code for the new "old TEA" with
    // "tea1".
    ex("UPDATE products SET active=0 WHERE id=?", {old});

    expect_refused({.name = "sugar 1kg"}, "A product named 'sugar 1kg' already exists.");
    expect_refused({.name = "  SUGAR 1kg "}, "A product named 'SUGAR 1kg' already exists.");
    expect_refused({.name = "Sugar 2kg", .sku = "ABC"}, "SKU/Barcode 'ABC' is already in use.");
    expect_refused({.name = "Sugar 2kg", .sku = " Abc "}, "SKU/Barcode 'Abc' is already in use.");

    EXPECT_NO_THROW(add_product({.name = "Pepper", .sku = ""}));  // two empty codes
    EXPECT_NO_THROW(add_product({.name = "ABC", .sku = "XYZ"}));  // "_" is a plain letter
    EXPECT_NO_THROW(add_product({.name = "old TEA", .sku = "tea1"}));
    // The old row stays beside the new one, so the same name is now there twice, once inactive.
    EXPECT_EQ(count_rows("products", "lower(name)='old tea'"), 2);
}

TEST_F(NewProductTest, RefusesUnreadableFieldsWordForWordAndWritesNothing) {
    // Needed for the last case, which expects a repeated name to be reported before the unreadable
    // price.
    add_product({.name = "Sugar"});
    // Every case but the first and last has an acceptable name and one bad field, so the sentence
    // can only come from that field. Text that is no number and a negative number get different
    // sentences.
    const struct {
        NewProduct p;
        const char* sentence;
    } cases[] = {
        {{.name = "   "}, "Enter a product name."},
        {{.name = "Tea", .selling_price = "nan"}, "Selling price must be a number."},
        {{.name = "Tea", .selling_price = "inf"}, "Selling price must be a number."},
        {{.name = "Tea", .selling_price = "12k"}, "Selling price must be a number."},
        {{.name = "Tea", .selling_price = "-500"}, "Selling price cannot be negative."},
        {{.name = "Tea", .stock_qty = "ten"}, "Quantity in stock must be a number."},
        {{.name = "Tea", .stock_qty = "-3"}, "Quantity in stock cannot be negative."},
        {{.name = "Tea", .cost_price = "1.200,50"}, "Cost price must be a number."},
        {{.name = "Tea", .cost_price = "-1"}, "Cost price cannot be negative."},
        {{.name = "Tea", .reorder_level = "few"}, "Reorder level must be a number."},
        {{.name = "Tea", .reorder_level = "-5"}, "Reorder level cannot be negative."},
        {{.name = "Tea", .commission_pct = "10%"}, "Commission % must be a number."},
        {{.name = "Tea", .commission_pct = "-10"}, "Commission % cannot be negative."},
        {{.name = "Tea", .expiry_date = "31/12/2026"},
         "Expiry date must be a date like 2026-12-31."},
        {{.name = "Tea", .expiry_date = "2026-02-30"},
         "Expiry date must be a date like 2026-12-31."},
        {{.name = "Tea", .pack_size = "abc"}, "Pack size must be a number."},
        {{.name = "Tea", .pack_size = "-2"}, "Pack size cannot be negative."},
        // A service's quantity is not kept, but what was typed must still be a number.
        {{.name = "Tea", .stock_qty = "nan", .kind = "Service"},
         "Quantity in stock must be a number."},
        // The name is checked first, as the form's order goes.
        {{.name = "SUGAR", .selling_price = "nan"}, "A product named 'SUGAR' already exists."},
    };
    for (const auto& c : cases) expect_refused(c.p, c.sentence);
}

// The checks and the insert are one transaction: two tills typing the same names at once
// never both get them in.
TEST_F(NewProductTest, TwoTillsAddingTheSameNamesMakeEachOnce) {
    // Both threads count into these, so they are atomic; plain integers could lose an increment.
    std::atomic<int> added{0}, refused{0};
    auto till = [&] {
        for (int i = 0; i < 25; ++i) {
            try {
                add_product({.name = "Item " + std::to_string(i), .stock_qty = "3"});
                ++added;
            } catch (const UserError&) {
                ++refused;
            }
        }
    };
    std::thread a(till), b(till);
    a.join();
    b.join();
    // Fifty attempts at 25 names: whichever till comes first with a name adds it and the other is
    // refused. The split between the tills may vary, but the totals may not.
    EXPECT_EQ(added.load(), 25);
    EXPECT_EQ(refused.load(), 25);
    EXPECT_EQ(count_rows("products"), 25);
    // One opening movement for each product: a refused add leaves none behind, and an accepted one
    // does not write it twice.
    EXPECT_EQ(count_rows("stock_adjustments"), 25);
}

// A client till sends the form as one object; the Main till reads it back the same way.
TEST_F(NewProductTest, RunsFromTheWireForm) {
    business("Pharmacy / Clinic");
    // The operation is looked up by the name a client till sends, so that name is part of the
    // agreement between tills and can't be changed on one side alone.
    const WholeOperation* op = find_whole_operation("add_product");
    ASSERT_TRUE(op);
    // The outer array is the argument list and its single object the form. Flags may come as true
    // or as 0, a null supplier means none, and fields left out take their defaults.
    WireJson args = WireJson::array({{{"name", "Zinc 20mg"},
                                      {"stock_qty", "30"},
                                      {"batch_no", ""},
                                      {"vat", true},
                                      {"cold_chain", 0},
                                      {"supplier_id", nullptr},
                                      {"pack_size", "10"}}});
    std::int64_t id = op->run_from_wire(&args).get<std::int64_t>();
    Row r = product(id);
    EXPECT_EQ(r.real("stock_qty"), 30);
    EXPECT_EQ(r.integer("vat_applicable"), 1);
    EXPECT_EQ(r.integer("cold_chain"), 0);
    EXPECT_EQ(r.real("pack_size"), 10);
    // The typed batch number is empty, so the 30 in stock must go into a batch named OPENING, just
    // as in a direct call.
    EXPECT_EQ(count_rows("product_batches", "batch_no='OPENING'"), 1);

    // A number where text belongs makes the form unreadable. It is refused with a sentence that
    // names the operation and the argument, not with an error from the JSON library.
    WireJson bad = WireJson::array({{{"name", 12}}});
    try {
        op->run_from_wire(&bad);
        ADD_FAILURE() << "ran";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(),
                     "add_product: argument 1 (product) must be an object of the form's fields.");
    }
}

TEST_F(NewProductTest, TheFormsChoicesFollowTheBusiness) {
    // Inserted in reverse order, so that Alpha in first place shows the suppliers are sorted by
    // name and not by id.
    ex("INSERT INTO suppliers(name) VALUES('Zeta')");
    ex("INSERT INTO suppliers(name) VALUES('Alpha')");
    business("Salon / Barbershop");
    AddProductView v = load_add_product_view();
    EXPECT_FALSE(v.pharmacy);
    EXPECT_TRUE(v.service_business);
    EXPECT_TRUE(v.features.services);
    EXPECT_FALSE(v.features.barcode);
    // A salon starts the form on Service, although both kinds remain open to choose.
    EXPECT_EQ(v.default_kind, "Service");
    ASSERT_EQ(v.suppliers.size(), 2u);
    EXPECT_EQ(v.suppliers[0].name, "Alpha");
    EXPECT_EQ(v.categories.front(), "Food & Beverages");
    EXPECT_EQ(v.units.front(), "pcs");
    EXPECT_EQ(v.kinds, (std::vector<std::string>{"Product", "Service"}));
    business("Pharmacy / Clinic");
    // Loaded again because the view is a copy made at the time of the call; the new business type
    // shows only in a fresh one.
    v = load_add_product_view();
    EXPECT_TRUE(v.pharmacy);
    EXPECT_TRUE(v.features.expiry);
    EXPECT_EQ(v.default_kind, "Product");
}

}  // namespace
}  // namespace duvarin
