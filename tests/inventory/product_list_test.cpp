/*
 * Loads the product list with its totals, categories and expiry notes, and changes stock through
 * restocking and deactivation. The tests use SQL to give products states such as NULL columns or
 * an inactive flag, then check the loaded view or the rows a restock writes. The business_type
 * setting steers two paths: for a pharmacy the view gives expiry notes, and a restock creates a
 * lot in product_batches instead of a plain receiving movement.
 */
#include "core/inventory/product_list.h"

#include <gtest/gtest.h>

#include "tests/inventory/inventory_helpers.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/settings.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class ProductListTest : public StoreTest {
protected:
    // Days left are counted from this date, so the expiry cases hold whenever the tests run.
    clock::FixedClock at_{"2026-06-30T10:00:00"};
};

// Gives the names in the order of the view, so one comparison checks both which products are
// listed and how they are sorted.
std::vector<std::string> names(const ProductsView& v) {
    std::vector<std::string> out;
    for (const ProductListRow& r : *v.rows) out.push_back(r.name);
    return out;
}

TEST_F(ProductListTest, FiguresCategoriesSuppliersAndOrder) {
    auto acme = *ex("INSERT INTO suppliers(name) VALUES('Acme Distributors')");
    auto sugar = add_product({.name = "Sugar", .price = 4000, .stock = 10, .cost = 3000});
    auto rice = add_product({.name = "Rice", .price = 5000, .stock = 5, .cost = 4500});
    auto cut = add_product({.name = "Haircut", .price = 3000, .stock = 0, .kind = "Service"});
    auto gone = add_product({.name = "Old stock", .price = 100, .stock = 100, .cost = 100});
    // The blanks around " Food " must be trimmed, or the view would show two Food categories and
    // sort Sugar away from Rice.
    ex("UPDATE products SET category=' Food ', supplier_id=? WHERE id=?", {acme, sugar});
    ex("UPDATE products SET category='Food', reorder_level=5 WHERE id=?", {rice});
    ex("UPDATE products SET category='Salon', reorder_level=NULL WHERE id=?", {cut});
    // Old stock would add 100 * 100 = 10000 to both totals if inactive products were counted.
    ex("UPDATE products SET active=0 WHERE id=?", {gone});
    auto bare = add_product({.name = "Apples", .price = 500, .stock = 2});
    // With every optional column NULL, Apples must count as a Product with 0 in stock, adding
    // nothing to the totals.
    ex("UPDATE products SET category=NULL, kind=NULL, stock_qty=NULL, reorder_level=NULL "
       "WHERE id=?",
       {bare});

    ProductsView v = load_products_view();
    EXPECT_EQ(v.currency, "UGX");
    // Sugar gives 30000 and Rice 22500, so 52500 at cost; at selling price it is 40000 + 25000 =
    // 65000.
    EXPECT_DOUBLE_EQ(v.stock_at_cost, 10 * 3000 + 5 * 4500);
    EXPECT_DOUBLE_EQ(v.stock_at_selling, 10 * 4000 + 5 * 5000);
    // Rice at its level and Apples with nothing stored count; the service does not.
    EXPECT_EQ(v.low_stock, 2);
    // Apples has no category and adds no blank entry here, though its row sorts ahead of Food and
    // Salon.
    EXPECT_EQ(v.categories, (std::vector<std::string>{"Food", "Salon"}));
    // " Food " is listed with "Food".
    EXPECT_EQ(names(v), (std::vector<std::string>{"Apples", "Rice", "Sugar", "Haircut"}));
    const ProductListRow& s = (*v.rows)[2];
    EXPECT_EQ(s.category, "Food");
    EXPECT_EQ(s.supplier, "Acme Distributors");
    EXPECT_FALSE(s.low());
    // Haircut has 0 in stock and no reorder level, which makes the row low although low_stock
    // above leaves it out.
    EXPECT_TRUE((*v.rows)[3].low());  // the list's status ignores the kind
    EXPECT_EQ((*v.rows)[0].kind, "Product");
    EXPECT_FALSE(v.expiry_feature);
}

TEST_F(ProductListTest, ExpiryNotesByDaysLeftOnlyWithTheExpiryFeature) {
    const struct {
        const char* name;
        const char* expiry;
    } cases[] = {{"Yesterday", "2026-06-29"},   {"Today", "2026-06-30"},
                 {"Day 60", "2026-08-29"},      {"Day 61", "2026-08-30"},
                 {"Typed badly", "29/06/2026"}, {"With time", "2026-07-01T00:00:00"}};
    for (const auto& c : cases) {
        auto id = add_product({.name = c.name});
        // The category is set to the name, so the rows, and with them the notes, come in
        // alphabetical order rather than by date.
        ex("UPDATE products SET expiry_date=?, category=? WHERE id=?", {c.expiry, c.name, id});
    }
    // Yesterday has already expired, yet without the pharmacy setting no note is given.
    EXPECT_TRUE(load_products_view().expired.empty());

    set_setting("business_type", "Pharmacy / Clinic");
    ProductsView v = load_products_view();
    EXPECT_TRUE(v.expiry_feature);
    // Expired means before today. Today itself, with 0 days left, up to day 60 is expiring soon;
    // day 61 gets no note, nor does a text that is not a date like 2026-06-30.
    EXPECT_EQ(v.expired, (std::vector<std::string>{"Yesterday (2026-06-29)"}));
    EXPECT_EQ(v.expiring_soon,
              (std::vector<std::string>{"Day 60 (2026-08-29)", "Today (2026-06-30)",
                                        "With time (2026-07-01T00:00:00)"}));
}

TEST_F(ProductListTest, RestockReadsTheQuantityAsTyped) {
    const struct {
        const char* typed;
        // Also the expected growth of the stock, so refused entries use 0 as well.
        double added;          // 0: nothing happens
        const char* refusal;   // "": none
    } cases[] = {{"1,500", 1500, ""},
                 {" 12 ", 12, ""},
                 {"2.5", 2.5, ""},
                 {"", 0, ""},
                 {"0", 0, ""},
                 {"ten", 0, "Restock quantity must be a number."},
                 {"nan", 0, "Restock quantity must be a number."},
                 {"inf", 0, "Restock quantity must be a number."},
                 {"1,50", 0, "Restock quantity must be a number."},
                 {"-3", 0, "Restock quantity cannot be negative."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets its own product with 10 in stock, so an earlier restock cannot affect a
        // later one.
        auto id = add_product({.name = std::string("Soap ") + c.typed, .stock = 10});
        std::string before = stock_records();
        try {
            // The result tells whether anything was added: empty and "0" return false without an
            // error. "1,50" throws because its comma does not separate thousands.
            EXPECT_EQ(restock_product(id, c.typed), c.added > 0);
            // Reached only when nothing was thrown, so it fails a case that should have been
            // refused.
            EXPECT_STREQ("", c.refusal);
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.refusal);
        }
        EXPECT_EQ(stock_of(id), 10 + c.added);
        if (c.added == 0) {
            EXPECT_EQ(stock_records(), before);
            continue;
        }
        auto move = q1("SELECT * FROM stock_adjustments WHERE product_id=?", {id});
        ASSERT_TRUE(move);
        EXPECT_EQ(move->text("adj_type"), "Purchase / Receiving");
        EXPECT_EQ(move->text("notes"), "Restock");
        EXPECT_EQ(move->real("qty"), c.added);
        // No pharmacy setting here, so the restock makes no lot.
        EXPECT_EQ(count_rows("product_batches"), 0);
    }
}

TEST_F(ProductListTest, APharmacyRestocksThroughAnUndatedLot) {
    set_setting("business_type", "Pharmacy / Clinic");
    auto id = add_product({.name = "Paracetamol", .stock = 4});
    EXPECT_TRUE(restock_product(id, "20"));
    EXPECT_EQ(stock_of(id), 24);
    auto lot = q1("SELECT * FROM product_batches WHERE product_id=?", {id});
    ASSERT_TRUE(lot);
    EXPECT_EQ(lot->text("batch_no"), "");
    EXPECT_TRUE(lot->is_null("expiry_date"));
    // The lot holds only the 20 received; the 4 already in stock belong to no lot.
    EXPECT_EQ(lot->real("qty_remaining"), 20);
    EXPECT_EQ(lot->real("cost_price"), 0);
    EXPECT_TRUE(lot->is_null("supplier_id"));
    // The movement is typed 'Batch received' here, not 'Purchase / Receiving' as in a plain
    // restock.
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Batch received' AND qty=20 AND "
                                              "notes LIKE 'Restock%'"),
              1);
}

TEST_F(ProductListTest, DeactivatingHidesTheProductAndKeepsItsHistory) {
    auto id = add_product({.name = "Milk", .stock = 3});
    restock_product(id, "2");
    deactivate_product(id);
    EXPECT_TRUE(load_products_view().rows->empty());
    // The row stays with its stock of 3 + 2 = 5; only the active flag changes.
    EXPECT_EQ(count_rows("products", "name='Milk' AND active=0 AND stock_qty=5"), 1);
    // The one movement is the restock: neither add_product nor the deactivation writes one.
    EXPECT_EQ(count_rows("stock_adjustments"), 1);
}

}  // namespace
}  // namespace duvarin
