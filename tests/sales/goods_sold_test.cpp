/*
 * Works out the cost of goods sold from stock movements and product cost prices, over a range of
 * days or over everything. The fixture writes sales and movements straight into the tables, so the
 * expected sums depend only on the rows seen here. Later steps change prices, void flags and
 * products in place, and each expected figure builds on the changes before it.
 */
#include "core/sales/goods_sold.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

class GoodsSoldTest : public StoreTest {
protected:
    void SetUp() override {
        ex("INSERT INTO products(id, name, cost_price) VALUES(1, 'Rice', 100), (2, 'Oil', 50)");
        // Two of product 1 at 100 and one of product 2 at 50 make 250.
        sale("S20261214-001", "2026-12-14", 0, {{1, -2}, {2, -1}});  // 250
        sale("S20261215-001", "2026-12-15", 0, {{1, -1}});           // 100
        sale("S20261215-002", "2026-12-15", 1, {{2, -4}});           // voided: 0
        move(2, "2026-12-15", "Void return", 4, "Void S20261215-002");
        move(1, "2026-12-15", "Purchase", 10, "");
    }
    // Stock going out has a negative quantity. The note, "Sale " plus the reference, is all that
    // ties a movement row to its sale here, so its wording matters.
    void sale(const char* ref, const char* day, int voided,
              std::initializer_list<std::pair<int, double>> lines) {
        ex("INSERT INTO sales(sale_ref, sale_date, voided) VALUES(?, ?, ?)", {ref, day, voided});
        for (auto [pid, qty] : lines) move(pid, day, "Sale", qty, std::string("Sale ") + ref);
    }
    void move(int pid, const char* day, const char* type, double qty, const std::string& notes) {
        ex("INSERT INTO stock_adjustments(product_id, adj_date, adj_type, qty, notes) "
           "VALUES(?, ?, ?, ?, ?)",
           {pid, day, type, qty, notes});
    }
};

TEST_F(GoodsSoldTest, CountsSaleMovementsAtCurrentCostLeavingOutVoids) {
    EXPECT_EQ(goods_sold_cost(DayRange{"2026-12-14", "2026-12-14"}), 250);
    EXPECT_EQ(goods_sold_cost(DayRange{"2026-12-15", "2026-12-15"}), 100);
    EXPECT_EQ(goods_sold_cost(), 350);
    EXPECT_EQ(goods_sold_cost(DayRange{"2026-12-16", "2026-12-31"}), 0);
    // A range with an unreadable date gives 0 rather than an error.
    EXPECT_EQ(goods_sold_cost(DayRange{"not a date", "2026-12-31"}), 0);

    ex("UPDATE products SET cost_price = 120 WHERE id = 1");  // current cost, not batch cost
    // 2 × 120 + 1 × 50 = 290.
    EXPECT_EQ(goods_sold_cost(DayRange{"2026-12-14", "2026-12-14"}), 290);

    ex("UPDATE sales SET voided = 1 WHERE sale_ref = 'S20261214-001'");
    EXPECT_EQ(goods_sold_cost(DayRange{"2026-12-14", "2026-12-14"}), 0);

    ex("DELETE FROM products WHERE id = 1");  // movements of deleted products drop out
    // The 14th is voided by now, and the only live sale left was of the deleted product.
    EXPECT_EQ(goods_sold_cost(), 0);
}

// Goods a customer brought back onto the shelf come off the cost of goods on the day of the
// return, at today's cost price; a day of returns alone goes below zero.
TEST_F(GoodsSoldTest, ReturnMovementsComeOffOnTheirOwnDay) {
    move(1, "2026-12-16", "Return", 1, "Return R20261216-001 of S20261214-001");
    move(2, "2026-12-16", "Return to supplier", -3, "");  // not a customer's return
    EXPECT_EQ(goods_sold_cost(DayRange{"2026-12-14", "2026-12-14"}), 250);
    EXPECT_EQ(goods_sold_cost(DayRange{"2026-12-16", "2026-12-16"}), -100);
    // The 350 from the fixture less the 100 returned.
    EXPECT_EQ(goods_sold_cost(), 250);
    // Minus zero equals zero in EXPECT_EQ, so only the sign bit shows that an empty day does not
    // give -0.
    EXPECT_FALSE(std::signbit(goods_sold_cost(DayRange{"2026-12-17", "2026-12-17"})));
}

}  // namespace
}  // namespace duvarin
