/*
 * Loads a product into the edit form, alters it as a user would, saves it and reads the tables
 * directly to see what changed. The fixture stores one product, Soap, and turns its loaded form
 * into an edit with nothing changed, on which the tests overwrite a few typed fields. An edit
 * carries two stock figures, the one shown on opening and the one typed, and stock moves only when
 * they differ. After a save that changed stock, the edit is built again so that both figures start
 * from the new amount.
 */
#include "core/inventory/product_edit.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/inventory/inventory_helpers.h"
#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/settings.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class ProductEditTest : public StoreTest {
protected:
    void SetUp() override {
        soap_ = add_product({.name = "Soap", .price = 1000, .stock = 10, .cost = 700});
    }
    // What the dialog sends when Save is pressed with nothing changed.
    ProductEdit untouched() {
        // The product must exist: an unknown id loads as an empty result, and this dereferences it
        // unchecked.
        ProductEditForm f = *load_product_edit(soap_);
        // Both stock figures start equal, which the save reads as "not touched"; a test simulates
        // typing by changing stock_qty alone. An expiry_date of nullopt means the field was not on
        // the form.
        return {.product_id = f.id, .name = f.name, .sku = f.sku, .category = f.category,
                .unit = f.unit, .cost_price = f.cost_price, .selling_price = f.selling_price,
                .stock_shown = f.stock_qty, .stock_qty = f.stock_qty,
                .reorder_level = f.reorder_level, .supplier_id = f.supplier_id,
                .expiry_date = std::nullopt, .user = "amina"};
    }
    // Corrections take their adj_date from this clock, so the date can be compared as a fixed
    // text.
    clock::FixedClock at_{"2026-06-30T10:00:00"};
    std::int64_t soap_ = 0;
};

TEST_F(ProductEditTest, TheFormShowsTheProductAndTheSupplierChoices) {
    ex("INSERT INTO suppliers(name) VALUES('Zed Traders'), ('Acme')");
    // The NULLs exercise the form's fallbacks, "pcs" for the unit and "0" for the reorder level.
    ex("UPDATE products SET unit=NULL, selling_price=1234567, reorder_level=NULL WHERE id=?",
       {soap_});
    ProductEditForm f = *load_product_edit(soap_);
    EXPECT_EQ(f.unit, "pcs");
    EXPECT_EQ(f.selling_price, "1234567");
    EXPECT_EQ(f.reorder_level, "0");
    EXPECT_EQ(f.stock_qty, "10");
    ASSERT_EQ(f.suppliers.size(), 2u);
    // Acme was inserted second, so coming first shows that the choices are sorted by name.
    EXPECT_EQ(f.suppliers[0].name, "Acme");
    EXPECT_FALSE(f.expiry_feature);
    EXPECT_FALSE(load_product_edit(soap_ + 100));
}

// Default C++ stream formatting keeps six significant digits and would turn 1234567 into
// 1.23457e+06. Saving such text back unchanged would alter the price.
TEST_F(ProductEditTest, NumbersShowInAFormThatReadsBackTheSame) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"}, {2.5, "2.5"}, {1200, "1200"}, {1234567, "1234567"}, {1234567.5, "1234567.5"},
        {0.333333, "0.333333"}, {0.1, "0.1"}};
    for (const auto& [x, text] : cases) EXPECT_EQ(edit_number_text(x), text) << x;
}

TEST_F(ProductEditTest, AStockFigureLeftAloneKeepsASaleMadeMeanwhile) {
    // The dialog showed 10 and 10 comes back, while the sale has brought the stock to 7. Writing
    // the 10 would undo the sale, so the save must leave the stock alone and log no correction.
    ProductEdit e = untouched();
    deduct_stock(soap_, 3, "Sale");  // another till sells while the dialog is open
    e.name = "Soap bar";
    save_product_edit(e);
    EXPECT_EQ(stock_of(soap_), 7);
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Correction'"), 0);
    EXPECT_EQ(count_rows("products", "name='Soap bar'"), 1);

    // The same figure written differently is no change either.
    e = untouched();
    e.stock_shown = "7";
    // The figures are compared as numbers, not as text: " 7.0 " equals "7".
    e.stock_qty = " 7.0 ";
    save_product_edit(e);
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Correction'"), 0);
}

TEST_F(ProductEditTest, AChangedStockFigureIsSetAndExplainedByACorrection) {
    ProductEdit e = untouched();
    deduct_stock(soap_, 3, "Sale");
    e.stock_qty = "1,200";
    save_product_edit(e);
    EXPECT_EQ(stock_of(soap_), 1200);
    auto move = q1("SELECT * FROM stock_adjustments WHERE adj_type='Correction'");
    ASSERT_TRUE(move);
    // The dialog showed 10 but the stock was 7 at the save, so the correction is 1193. Counting
    // from the 10 would give 1190, and the movements would no longer add up to the stock.
    EXPECT_EQ(move->real("qty"), 1200 - 7);  // from the stock as it was at the save
    EXPECT_EQ(move->text("product_name"), "Soap");
    EXPECT_EQ(move->text("adj_date"), "2026-06-30");

    // Loading again makes the shown figure 1200, so the emptied field counts as a change from 1200
    // to 0.
    e = untouched();
    e.stock_qty = "";  // an emptied figure is 0
    save_product_edit(e);
    EXPECT_EQ(stock_of(soap_), 0);
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Correction' AND qty=-1200"), 1);
}

TEST_F(ProductEditTest, OnlyASellingPriceChangeIsAudited) {
    ProductEdit e = untouched();
    e.cost_price = "800";
    // A difference of 0.0005 from the stored 1000 is too small to count as a price change. The
    // cost does change, from 700 to 800, and is saved without an audit row.
    e.selling_price = "1000.0005";
    save_product_edit(e);
    EXPECT_EQ(count_rows("audit_log"), 0);
    EXPECT_EQ(q1("SELECT cost_price FROM products WHERE id=?", {soap_})->real("cost_price"), 800);

    e = untouched();
    e.selling_price = "1,200";
    save_product_edit(e);
    // No filter is needed: the table was empty after the first save, so this row comes from the
    // second.
    auto audit = q1("SELECT * FROM audit_log");
    ASSERT_TRUE(audit);
    EXPECT_EQ(audit->text("username"), "amina");
    EXPECT_EQ(audit->text("action"), "Price change");
    EXPECT_EQ(audit->text("details"), "Soap: UGX 1,000 -> UGX 1,200");
    EXPECT_EQ(q1("SELECT selling_price FROM products WHERE id=?", {soap_})->real("selling_price"),
              1200);
}

TEST_F(ProductEditTest, EmptyFieldsTakeTheirDefaultsAndTheExpiryIsKeptWhenNotShown) {
    ex("INSERT INTO suppliers(name) VALUES('Acme')");
    // The save refuses a day-first date when it is typed, so its survival here shows that a field
    // not shown is neither checked nor rewritten. Supplier 1 is the Acme row just inserted.
    ex("UPDATE products SET expiry_date='31/12/2026', supplier_id=1 WHERE id=?", {soap_});
    ProductEdit e = untouched();
    // A blank name keeps the stored one, while a blank unit becomes "pcs" and blank numbers become
    // 0.
    e.name = "  ";
    e.unit = "";
    e.cost_price = "";
    e.reorder_level = "";
    // Here nullopt clears the supplier, unlike expiry_date, where it keeps the stored value.
    e.supplier_id = std::nullopt;
    save_product_edit(e);  // the expiry field was not shown: kept as stored, not checked
    auto p = q1("SELECT * FROM products WHERE id=?", {soap_});
    EXPECT_EQ(p->text("name"), "Soap");
    EXPECT_EQ(p->text("unit"), "pcs");
    EXPECT_EQ(p->real("cost_price"), 0);
    EXPECT_EQ(p->real("reorder_level"), 0);
    EXPECT_TRUE(p->is_null("supplier_id"));
    EXPECT_EQ(p->text("expiry_date"), "31/12/2026");

    // Once the field is shown, its text counts: a date is stored trimmed, and an empty text clears
    // the column to NULL.
    e.expiry_date = " 2027-01-31 ";
    save_product_edit(e);
    EXPECT_EQ(q1("SELECT expiry_date FROM products")->text("expiry_date"), "2027-01-31");
    e.expiry_date = "";
    save_product_edit(e);
    EXPECT_TRUE(q1("SELECT expiry_date FROM products")->is_null("expiry_date"));
}

TEST_F(ProductEditTest, RefusalsChangeNothing) {
    const struct {
        const char* what;
        // Puts one bad entry into an edit that is otherwise valid.
        std::function<void(ProductEdit&)> type;
        const char* sentence;
    } cases[] = {
        {"cost in words", [](ProductEdit& e) { e.cost_price = "abc"; },
         "Cost price must be a number."},
        {"negative price", [](ProductEdit& e) { e.selling_price = "-5"; },
         "Selling price cannot be negative."},
        {"stock nan", [](ProductEdit& e) { e.stock_qty = "nan"; }, "Stock qty must be a number."},
        {"negative stock", [](ProductEdit& e) { e.stock_qty = "-1"; },
         "Stock qty cannot be negative."},
        {"reorder inf", [](ProductEdit& e) { e.reorder_level = "inf"; },
         "Reorder level must be a number."},
        {"day first", [](ProductEdit& e) { e.expiry_date = "31/12/2026"; },
         "Expiry date must be a date like 2026-12-31."},
        {"no such day", [](ProductEdit& e) { e.expiry_date = "2026-02-30"; },
         "Expiry date must be a date like 2026-12-31."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProductEdit e = untouched();
        // The new name and price are valid changes, so a save that wrote anything before checking
        // every field would have something to leave behind.
        e.name = "Renamed";
        e.selling_price = "1500";  // would be audited
        c.type(e);
        std::string before = stock_records();
        try {
            save_product_edit(e);
            // Not fatal, so the records are still compared and the remaining cases still run.
            ADD_FAILURE() << "saved";
        } catch (const UserError& err) {
            EXPECT_STREQ(err.what(), c.sentence);
        }
        EXPECT_EQ(stock_records(), before);
    }
}

}  // namespace
}  // namespace duvarin
