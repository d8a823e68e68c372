/*
 * Turns the counts typed in a stock take into numbers, and lists the products to be counted. The
 * ReadCounts tests need no store, as read_counts works only on the typed lines it is given; the
 * view test loads products from a test store.
 */
#include "core/inventory/stock_take_view.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using duvarin::testing::StoreTest;
namespace shop = duvarin::testing;

using Counts = std::vector<std::pair<std::int64_t, double>>;

// Each result pairs a product id with its number. A blank or unreadable entry means "not counted"
// and is left out, whereas "0" is kept, since a counted zero must stay distinct from no count.
TEST(ReadCounts, KeepsNumbersAndSkipsBlanksAndWords) {
    const struct {
        const char* label;
        std::vector<TypedCount> typed;
        Counts counts;
    } cases[] = {
        {"12, blank and x", {{1, "A", "12"}, {2, "B", ""}, {3, "C", "x"}}, {{1, 12}}},
        {"blanks only", {{1, "A", "  "}, {2, "B", ""}}, {}},
        {"zero is a count", {{4, "D", "0"}}, {{4, 0}}},
        {"thousands and blanks around", {{5, "E", " 1,200 "}, {6, "F", "2.5"}},
         {{5, 1200}, {6, 2.5}}},
        {"nan and inf are not numbers", {{7, "G", "nan"}, {8, "H", "inf"}, {9, "I", "3"}},
         {{9, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(read_counts(c.typed), c.counts);
    }
}

TEST(ReadCounts, RefusesANegativeCountByName) {
    try {
        // Sugar's valid 5 comes first, yet no counts are returned: one negative entry refuses the
        // whole read. The label is what lets the message name the product.
        read_counts({{1, "Sugar", "5"}, {2, "Milk 500ml", "-2"}});
        ADD_FAILURE() << "read";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "The count for 'Milk 500ml' cannot be negative.");
    }
}

class StockTakeViewTest : public StoreTest {};

TEST_F(StockTakeViewTest, ListsActiveProductsAndServicesByCategoryThenName) {
    auto soap = shop::add_product({.name = "Soap", .stock = 2.5, .unit = "bar"});
    auto cut = shop::add_product({.name = "Haircut", .stock = 0, .kind = "Service"});
    auto rice = shop::add_product({.name = "Rice", .stock = 40, .unit = "kg"});
    auto beans = shop::add_product({.name = "Beans", .stock = 7});
    auto gone = shop::add_product({.name = "Gone", .stock = 9});
    ex("UPDATE products SET category='Food' WHERE id IN (?, ?)", {rice, beans});
    ex("UPDATE products SET category='Beauty' WHERE id=?", {soap});
    // Gone has 9 in stock, so only its active flag can keep it out of the list.
    ex("UPDATE products SET active=0 WHERE id=?", {gone});

    StockTakeView v = load_stock_take_view();
    std::vector<std::int64_t> ids;
    for (const auto& r : v.rows) ids.push_back(r.id);
    // No category sorts first.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{cut, soap, beans, rice}));
    EXPECT_EQ(v.rows[1].name, "Soap");
    EXPECT_EQ(v.rows[1].stock, 2.5);
    EXPECT_EQ(v.rows[1].unit, "bar");
}

}  // namespace
}  // namespace duvarin
