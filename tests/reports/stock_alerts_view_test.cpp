// The Stock Alerts tab's one read: the expiring list only with the expiry feature, and
// the re-order and dead stock lists always.
#include "core/reports/stock_alerts_view.h"

#include <gtest/gtest.h>

#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class AlertsViewTest : public StoreTest {
protected:
    // Expiry and dead stock both count from this moment, so the dates below are chosen around 30
    // June 2026.
    clock::FixedClock at_{"2026-06-30T10:00:00"};
    // Milk qualifies for all three lists: it expires in two days, holds 3 against a re-order level
    // of 5, and has no sale. Soap, with plenty in stock and a sale ten days ago, qualifies for
    // none, so its appearance would show a list that is too wide.
    void SetUp() override {
        auto milk = add_product({.name = "Milk", .stock = 3, .unit = "L"});
        ex("UPDATE products SET expiry_date='2026-07-02', reorder_level=5 WHERE id=?", {milk});
        auto soap = add_product({.name = "Soap", .stock = 40});
        auto sale = *ex("INSERT INTO sales(sale_ref, sale_date) VALUES('S1', '2026-06-20')");
        ex("INSERT INTO sale_items(sale_id, product_id, qty) VALUES(?, ?, 1)", {sale, soap});
    }
};

// The business type decides whether the expiry feature is on. Milk is near its expiry in both
// cases, so the empty list under General Retail comes from the feature being off and not from a
// lack of goods.
TEST_F(AlertsViewTest, ExpiringOnlyWithTheExpiryFeature) {
    struct Case {
        const char* type;
        bool expiring;
    } cases[] = {{"General Retail", false}, {"Pharmacy / Clinic", true}};
    for (const Case& c : cases) {
        // Changed between two reads in one test, so the view has to follow the setting as it
        // stands at each call.
        set_setting("business_type", c.type);
        StockAlertsView v = stock_alerts_view();
        EXPECT_EQ(v.expiry_feature, c.expiring) << c.type;
        // Stops before the first row is read if the list has the wrong length.
        ASSERT_EQ(v.expiring.size(), c.expiring ? 1u : 0u) << c.type;
        if (c.expiring) {
            EXPECT_EQ(v.expiring[0].name, "Milk");
            EXPECT_EQ(v.expiring[0].date, "2026-07-02");
            EXPECT_EQ(v.expiring[0].unit, "L");
            EXPECT_DOUBLE_EQ(v.expiring[0].stock, 3);
        }
    }
}

// Each lot on the shelf is its own row, beside products that keep no lots, by expiry.
TEST_F(AlertsViewTest, ExpiringShowsEachLotAndMarksTheExpired) {
    set_setting("business_type", "Pharmacy / Clinic");
    auto amox = add_product({.name = "Amoxicillin", .stock = 0, .unit = "caps"});
    // The lot that expires later is added first, so the expected order can't come from the order
    // of adding.
    add_batch(amox, 12, "B10", "2026-07-10");
    // Expired the day before the fixed clock, which makes it the one row marked as expired.
    add_batch(amox, 4, "B7", "2026-06-29");
    // Milk keeps no lots, so its batch number is empty and its stock is the product's own 3. It
    // sorts between the two lots of Amoxicillin by date, and both dates still to come lie within
    // 30 days of 30 June.
    struct Expected {
        const char* name;
        const char* batch_no;
        const char* date;
        double stock;
        const char* status;
    } expected[] = {
        {"Amoxicillin", "B7", "2026-06-29", 4, "⛔ Expired"},
        {"Milk", "", "2026-07-02", 3, "🔴 ≤30d"},
        {"Amoxicillin", "B10", "2026-07-10", 12, "🔴 ≤30d"},
    };
    StockAlertsView v = stock_alerts_view();
    ASSERT_EQ(v.expiring.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v.expiring[i].name, expected[i].name);
        EXPECT_EQ(v.expiring[i].batch_no, expected[i].batch_no);
        EXPECT_EQ(v.expiring[i].date, expected[i].date);
        EXPECT_DOUBLE_EQ(v.expiring[i].stock, expected[i].stock);
        EXPECT_EQ(v.expiring[i].status, expected[i].status);
    }
}

// No business type is set here, since these two lists do not depend on the expiry feature.
TEST_F(AlertsViewTest, ReorderAndDeadStock) {
    StockAlertsView v = stock_alerts_view();
    ASSERT_EQ(v.reorder.size(), 1u);
    EXPECT_EQ(v.reorder[0].name, "Milk");
    EXPECT_DOUBLE_EQ(v.reorder[0].reorder_level, 5);
    // Soap sold ten days ago is not dead; Milk never sold is, with no last sale day.
    ASSERT_EQ(v.dead->size(), 1u);
    // The dead list is held through a pointer, unlike the other two, and must be dereferenced
    // before indexing.
    EXPECT_EQ((*v.dead)[0].name, "Milk");
    EXPECT_EQ((*v.dead)[0].date, "");
}

}  // namespace
}  // namespace duvarin
