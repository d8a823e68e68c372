/*
 * Checks that seed_demo_shop() fills an empty store with a fixed set of products, sales, an
 * expense, settings and an audit entry, and that it refuses a store which already holds data. The
 * first test loads the shop once under a fixed clock and compares the stored rows with tables
 * written out here, so a change to the sample data has to be made here too. The table-driven tests
 * build a new TempStore for each case, so that no case sees rows left by another. The refusal test
 * compares the text of the whole database file before and after the call.
 */
#include "core/maintenance/demo_shop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/store/audit.h"
#include "tests/maintenance/maintenance_helpers.h"
#include "core/sales/debtors.h"
#include "core/sales/sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Compared character for character with the text of the UserError, so a change of wording or
// punctuation in the message has to be repeated here.
const char* const kRefusal =
    "This till already has data — demo data would mix with real records. Use a fresh install, "
    "or erase data first (Settings).";

class DemoShopTest : public StoreTest {};

TEST_F(DemoShopTest, LoadsTheSampleShop) {
    // The expense checked further down must carry this day, 2026-12-15. Without a fixed clock its
    // date would change with the day of the run.
    clock::FixedClock at("2026-12-15T10:00:00");
    EXPECT_TRUE(seed_demo_shop());

    struct Expected {
        const char* name;
        const char* category;
        const char* unit;
        double cost, price, stock;
    } products[] = {
        {"Sugar 1kg", "Food & Beverages", "kg", 3200, 4000, 48},
        {"Cooking oil 1L", "Food & Beverages", "bottle", 7500, 9500, 39},
        {"Bar soap", "Household", "pc", 1800, 2500, 59},
        {"Bread loaf", "Food & Beverages", "loaf", 4000, 5500, 23},
        {"Milk 500ml", "Food & Beverages", "pc", 1500, 2200, 42},
        {"Rice 2kg", "Food & Beverages", "kg", 6000, 8000, 34},
        {"Airtime card 5,000", "Airtime", "pc", 4800, 5000, 80},
        {"Soda 500ml", "Drinks", "pc", 1400, 2000, 72},
        {"Washing powder 1kg", "Household", "pc", 5200, 6500, 8},
    };
    // Ordering by id gives the order of insertion, which is what lets row i be compared with
    // products[i]. The size is asserted first, so that the loop cannot index past the nine
    // expected entries.
    auto rows = q("SELECT * FROM products ORDER BY id");
    ASSERT_EQ(rows.size(), 9u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const Expected& e = products[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(r.text("name"), e.name);
        EXPECT_EQ(r.text("category"), e.category);
        EXPECT_EQ(r.text("unit"), e.unit);
        EXPECT_EQ(r.real("cost_price"), e.cost);
        EXPECT_EQ(r.real("selling_price"), e.price);
        // These are the quantities left after the three sample sales, not the opening quantities.
        EXPECT_EQ(r.real("stock_qty"), e.stock);
        EXPECT_EQ(r.real("reorder_level"), 10);
        EXPECT_EQ(r.integer("vat_applicable"), 0);
        EXPECT_EQ(r.text("kind"), "Product");
        EXPECT_EQ(r.integer("active"), 1);
        // The fallback differs from the expected empty text, so getting the fallback back would
        // fail the check.
        EXPECT_EQ(r.text("sku", "NULL"), "");
        EXPECT_TRUE(r.is_null("supplier_id"));
        EXPECT_TRUE(r.is_null("expiry_date"));
        // Stock must also have its opening entry in stock_adjustments, not just a number on the
        // product. The assertion comes before the row is read, because a missing row cannot be
        // dereferenced.
        auto opening =
            q1("SELECT qty, notes FROM stock_adjustments "
               "WHERE product_id=? AND adj_type='Opening Stock'",
               {r.integer("id")});
        ASSERT_TRUE(opening);
        EXPECT_EQ(opening->text("notes"), "Demo shop");
    }
    EXPECT_EQ(count_rows("product_batches"), 0);
    // Washing powder, with 8 left against a reorder level of 10, is the one product that is low;
    // the next lowest is Bread loaf with 23.
    EXPECT_EQ(count_rows("products", "stock_qty < reorder_level"), 1);

    auto sales = q("SELECT * FROM sales ORDER BY id");
    ASSERT_EQ(sales.size(), 3u);
    struct Sale {
        const char* method;
        const char* customer;
        double total, paid;
        const char* status;
        const char* provider;
        const char* ref;
    } expected[] = {
        {"Cash", "Walk-in", 10500, 10500, "Completed", "", ""},
        {"Mobile Money", "Walk-in", 20500, 20500, "Completed", "MTN Mobile Money", "DEMO123456"},
        {"Credit / Account", "Demo Debtor", 14600, 5000, "Credit", "", ""},
    };
    // Relies on the size asserted above and on the order by id. In the credit sale the paid amount
    // is less than the total, while the other two are paid in full.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].method);
        EXPECT_EQ(sales[i].text("payment_method"), expected[i].method);
        EXPECT_EQ(sales[i].text("customer_name"), expected[i].customer);
        EXPECT_EQ(sales[i].real("total"), expected[i].total);
        EXPECT_EQ(sales[i].real("paid_amount"), expected[i].paid);
        EXPECT_EQ(sales[i].text("status"), expected[i].status);
        EXPECT_EQ(sales[i].text("momo_provider"), expected[i].provider);
        EXPECT_EQ(sales[i].text("momo_ref"), expected[i].ref);
        EXPECT_EQ(sales[i].text("served_by"), "admin");
        EXPECT_EQ(sales[i].real("vat"), 0);
    }
    EXPECT_EQ(count_rows("sale_items"), 6);

    auto debtors = list_debtors();
    ASSERT_EQ(debtors.size(), 1u);
    EXPECT_EQ(debtors[0].customer_name, "Demo Debtor");
    // The credit sale leaves 14600 - 5000 = 9600 owing, so the debtor list must agree with the
    // sale row.
    EXPECT_EQ(debtors[0].owed, 9600);

    auto expenses = q("SELECT * FROM expenses");
    ASSERT_EQ(expenses.size(), 1u);
    EXPECT_EQ(expenses[0].text("expense_date"), "2026-12-15");
    EXPECT_EQ(expenses[0].text("category"), "Transport");
    EXPECT_EQ(expenses[0].text("vendor"), "Boda");
    EXPECT_EQ(expenses[0].text("description"), "Stock collection");
    EXPECT_EQ(expenses[0].real("subtotal"), 8000);
    EXPECT_EQ(expenses[0].real("vat"), 0);
    EXPECT_EQ(expenses[0].real("total"), 8000);

    EXPECT_EQ(get_setting("company_name", ""), "Demo Shop — Kampala Fresh Mart");
    EXPECT_EQ(get_setting("setup_done", ""), "1");
    auto log = audit_entries(1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text("action"), "Demo data");
    EXPECT_EQ(log[0].text("details"), "Sample shop loaded");
    // No user name was passed to seed_demo_shop(), so the sales and this entry are both expected
    // under "admin". The next test passes a name and expects that one instead.
    EXPECT_EQ(log[0].text("username"), "admin");
}

// A business type already chosen must survive the load, while a missing row and an empty value
// both count as not set.
TEST(DemoShopCases, SetsTheBusinessTypeOnlyWhenNoneIsSet) {
    struct Case {
        const char* stored;  // nullptr: no row
        const char* after;
    } cases[] = {
        {nullptr, "General Retail"},
        {"", "General Retail"},
        {"Restaurant / Bar", "Restaurant / Bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(absent)");
        TempStore store;
        // The two ways of being unset are stored differently: a null pointer removes the settings
        // row, and an empty string keeps the row with empty text.
        if (c.stored)
            set_setting("business_type", c.stored);
        else
            ex("DELETE FROM settings WHERE key='business_type'");
        seed_demo_shop("maria");
        // The "?" fallback matches none of the expected values, so a row still missing after the
        // load would fail here.
        EXPECT_EQ(get_setting("business_type", "?"), c.after);
        EXPECT_EQ(count_rows("sales", "served_by='maria'"), 3);
        EXPECT_EQ(audit_entries(1).at(0).text("username"), "maria");
    }
}

// The second case has a sale but no product, so looking at the products table alone would not be
// enough to refuse. The third shows that loading the sample shop twice is refused as well.
TEST(DemoShopCases, RefusesADatabaseWithDataAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> setup;
    } cases[] = {
        {"a product", [] { add_product({.name = "Matches"}); }},
        {"a sale without products",
         [] { ex("INSERT INTO sales(sale_ref, total) VALUES('S20261201-001', 500)"); }},
        {"the sample shop already", [] { seed_demo_shop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempStore store;
        c.setup();
        // Taken after the case's own setup, so that only changes made by the refused call can show
        // up as a difference.
        std::string before = database_content();
        try {
            seed_demo_shop();
            // Reached only when nothing was thrown. Without it, a load that went through would
            // skip the check of the message.
            ADD_FAILURE() << "loaded";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), kRefusal);
        }
        EXPECT_EQ(database_content(), before);
    }
}

}  // namespace
}  // namespace duvarin
