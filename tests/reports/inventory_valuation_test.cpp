// The stock's worth at cost and at selling price, and each product's margin.
#include "core/reports/inventory_valuation.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// The margin is the profit as a share of the selling price, in percent to one decimal: (3 - 1) / 3
// gives 66.7 and (1,000 - 1,200) / 1,000 gives -20. A selling price of 0 gives 0 and avoids a
// division by zero.
TEST(MarginPct, Cases) {
    struct Case {
        const char* name;
        double cost, sell, margin;
    } cases[] = {{"ordinary", 600, 1000, 40},
                 {"one decimal", 1, 3, 66.7},
                 {"rounded down", 2, 3, 33.3},
                 {"sold at a loss", 1200, 1000, -20},
                 {"no selling price", 500, 0, 0},
                 {"nothing at all", 0, 0, 0},
                 {"free to buy", 0, 800, 100}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(margin_pct(c.cost, c.sell), c.margin) << c.name;
}

class ValuationTest : public StoreTest {
protected:
    // The category is written in a second step so that it can be null, which the test of the
    // ordering needs.
    std::int64_t product(const std::string& name, Value category, double stock, double cost,
                         double price, const std::string& kind = "Product") {
        auto id = add_product({.name = name, .price = price, .stock = stock, .cost = cost,
                               .kind = kind, .unit = "pcs"});
        ex("UPDATE products SET category=? WHERE id=?", {category, id});
        return id;
    }
};

TEST_F(ValuationTest, ActiveProductsByCategoryThenNameWithTheirValues) {
    product("Soda", "Drinks", 10, 600, 1000);
    product("Bread", "Bakery", 4, 2500, 3000);
    product("Apple juice", "Drinks", 2, 1000, 0);  // no selling price yet
    product("Haircut", "Services", 0, 0, 15000, "Service");
    product("Loose nails", nullptr, 100, 50, 100);
    auto gone = product("Old stock", "Bakery", 50, 100, 200);
    ex("UPDATE products SET active = 0 WHERE id=?", {gone});

    InventoryValuation v = inventory_valuation();
    std::vector<std::string> names;
    for (const ValuationRow& r : *v.rows) names.push_back(r.name);
    // A product without a category sorts first, then Bakery, Drinks and Services, with Apple juice
    // before Soda inside Drinks. The inactive Old stock is missing, and its 5,000 at cost and
    // 10,000 at selling are not in the sums below.
    EXPECT_EQ(names, (std::vector<std::string>{"Loose nails", "Bread", "Apple juice", "Soda",
                                               "Haircut"}));
    // 6000 + 10000 + 2000 + 0 + 5000 at cost; 10000 + 12000 + 0 + 0 + 10000 at selling.
    EXPECT_DOUBLE_EQ(v.at_cost, 23000);
    EXPECT_DOUBLE_EQ(v.at_selling, 32000);
    // 32,000 - 23,000. The unpriced juice brings its cost of 2,000 but no selling value, so it
    // lowers the profit.
    EXPECT_DOUBLE_EQ(v.potential_profit(), 9000);

    const ValuationRow& juice = (*v.rows)[2];
    EXPECT_DOUBLE_EQ(juice.cost_value, 2000);
    EXPECT_DOUBLE_EQ(juice.sell_value, 0);
    EXPECT_DOUBLE_EQ(juice.margin_pct, 0);
    EXPECT_DOUBLE_EQ((*v.rows)[3].margin_pct, 40);
    // The missing category is read back as empty text.
    EXPECT_EQ((*v.rows)[0].category, "");
}

TEST_F(ValuationTest, ExportRowsInPlainDigits) {
    product("Rice 1kg", "Food", 2.5, 3333.5, 4000);
    auto rows = inventory_export_rows(inventory_valuation());
    ASSERT_EQ(rows.size(), 1u);
    // Name, category, unit, stock, cost, price, the two values and the margin, as text without
    // currency or thousands separators. 2.5 x 3,333.5 keeps both decimals as 8333.75, while 2.5 x
    // 4,000 is written without any. The margin is 666.5 / 4,000 = 16.66 percent, rounded to 16.7.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Rice 1kg", "Food", "pcs", "2.5", "3333.5", "4000",
                                                 "8333.75", "10000", "16.7"}));
}

}  // namespace
}  // namespace duvarin
