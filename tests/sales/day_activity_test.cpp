/*
 * Asks the store whether it has products, sales, and a day still waiting for its cash-up, while
 * rows are added one step at a time. The steps build on each other within a test, so their order
 * matters: the voided sale must come before the live one to show that it alone leaves nothing
 * pending.
 */
#include "core/sales/day_activity.h"

#include <gtest/gtest.h>

#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class DayActivityTest : public StoreTest {
  protected:
    // Sales made in these tests fall on this day, which is why the checks name 2026-12-15.
    clock::FixedClock at_{"2026-12-15T17:05:00"};
};

TEST_F(DayActivityTest, ProductsAndSalesCountFromTheFirstRow) {
    EXPECT_FALSE(has_products());
    EXPECT_FALSE(has_sales());
    auto p = add_product({.name = "Sugar", .stock = 5});
    ex("UPDATE products SET active=0 WHERE id=?", {p});
    EXPECT_TRUE(has_products());  // an inactive product is still data
    EXPECT_FALSE(has_sales());
}

TEST_F(DayActivityTest, DayClosePendingNeedsAnUnvoidedSaleAndNoCashUp) {
    auto p = add_product({.name = "Sugar", .stock = 5});
    EXPECT_FALSE(day_close_pending("2026-12-15"));

    SaleResult voided = complete_sale({line_for(p, 1)}, {});
    // The sale result gives a reference, while voiding takes the row id, so the id is looked up
    // first.
    void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {voided.ref})->integer("id"), "x", duvarin::testing::manager_approval("m"));
    EXPECT_TRUE(has_sales());
    EXPECT_FALSE(day_close_pending("2026-12-15"));

    complete_sale({line_for(p, 1)}, {});
    EXPECT_TRUE(day_close_pending("2026-12-15"));
    EXPECT_FALSE(day_close_pending("2026-12-14"));

    // A cash-up closes its own date only, so the 15th is still pending after this one.
    ex("INSERT INTO cash_ups(business_date) VALUES('2026-12-14')");
    EXPECT_TRUE(day_close_pending("2026-12-15"));
    ex("INSERT INTO cash_ups(business_date) VALUES('2026-12-15')");
    EXPECT_FALSE(day_close_pending("2026-12-15"));
}

}  // namespace
}  // namespace duvarin
