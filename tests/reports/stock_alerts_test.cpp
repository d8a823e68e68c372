/*
 * Checks the three stock warnings: goods near or past their expiry, goods that have not sold for a
 * while, and goods due for re-order. Products, lots and sales are set up first, then one list is
 * read and compared by name and order. The expiry and dead stock tests run with the clock held at
 * 30 June 2026, and their dates are placed a day to either side of the cut-off. The re-order test
 * depends on no date and so uses the plain store fixture.
 */
#include "core/reports/stock_alerts.h"

#include <gtest/gtest.h>

#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Keeps the order of the rows, so comparing the names also checks the sorting.
std::vector<std::string> names(const Rows& rows) {
    std::vector<std::string> out;
    for (const Row& r : rows) out.push_back(r.text("name"));
    return out;
}

class AlertsTest : public StoreTest {
protected:
    // Set while the fixture is built, so the date is already fixed when a test body runs. The
    // dates in these tests count from it, and moving it would shift the cut-offs.
    clock::FixedClock at_{"2026-06-30T10:00:00"};
    // The expiry is written by a separate update, so a test can store NULL, an empty string or a
    // date that has already passed.
    std::int64_t product(const std::string& name, double stock, Value expiry = nullptr) {
        auto id = add_product({.name = name, .stock = stock});
        ex("UPDATE products SET expiry_date=? WHERE id=?", {expiry, id});
        return id;
    }
    // Writes the sale directly, which lets a test choose its day and its voided mark. The line
    // holds one unit, since only the date of the sale matters here.
    void sold(std::int64_t id, const char* day, int voided = 0) {
        auto sale = *ex("INSERT INTO sales(sale_ref, sale_date, voided) VALUES('S', ?, ?)", {day, voided});
        ex("INSERT INTO sale_items(sale_id, product_id, qty) VALUES(?, ?, 1)", {sale, id});
    }
};

// Thirty days from 30 June is 30 July, which is included, while 31 July is not. Products with no
// stock, with an empty date or switched off stay out whatever their expiry.
TEST_F(AlertsTest, ExpiringSoonIncludesThePastAndTheCutOffDay) {
    product("In 31 days", 5, "2026-07-31");
    product("In 30 days", 5, "2026-07-30");
    product("Expired last week", 3, "2026-06-23");
    product("Expired, none left", 0, "2026-06-01");
    product("No date", 5, "");
    auto off = product("Off", 5, "2026-07-01");
    ex("UPDATE products SET active=0 WHERE id=?", {off});
    EXPECT_EQ(names(expiring_soon()), (std::vector<std::string>{"Expired last week", "In 30 days"}));
    // The number of days may come as text; 31 moves the cut-off to 31 July and lets the third
    // product in.
    EXPECT_EQ(names(expiring_soon("31")).size(), 3u);
    EXPECT_EQ(names(expiring_soon(0)), (std::vector<std::string>{"Expired last week"}));
}

// What is on the shelf decides: the lots with something left, each with its own expiry,
// and a product's own date only when no lot of it holds stock.
TEST_F(AlertsTest, ExpiringSoonListsTheLotsOnTheShelf) {
    auto amox = product("Amoxicillin 250mg", 0);
    add_batch(amox, 12, "B10", "2026-07-10");        // in 10 days, no own date
    auto syrup = product("Cough syrup", 0);
    add_batch(syrup, 4, "C1", "2026-07-05");
    ex("UPDATE product_batches SET qty_remaining = 0 WHERE batch_no = 'C1'");  // used up
    add_batch(syrup, 5, "C2", "2026-12-01");         // beyond the cut-off
    auto drops = product("Eye drops", 0);
    add_batch(drops, 3, "E1", "2026-06-20");         // expired ten days ago
    add_batch(drops, 2, "E2", "2026-07-30");         // on the cut-off day
    add_batch(drops, 6, "", std::nullopt);           // no expiry
    // Its own date of 1 July is inside the cut-off, but the lot on the shelf runs to 2027, so the
    // product must not be listed.
    auto later = product("Own date soon, lot later", 0, "2026-07-01");
    add_batch(later, 8, "L1", "2027-01-01");
    auto off = product("Deactivated", 0);
    add_batch(off, 9, "D1", "2026-07-01");
    ex("UPDATE products SET active = 0 WHERE id = ?", {off});
    product("Own date, no lot", 5, "2026-07-20");   // a shop that keeps no lots

    // Sorted by expiry across products, so the two lots of Eye drops are not neighbours. Each row
    // carries the quantity of its own lot, 3 and 2, not the 11 held in all.
    struct Expected {
        const char* name;
        const char* batch_no;
        const char* expiry;
        double qty;
        bool expired;
    } expected[] = {
        {"Eye drops", "E1", "2026-06-20", 3, true},
        {"Amoxicillin 250mg", "B10", "2026-07-10", 12, false},
        {"Own date, no lot", "", "2026-07-20", 5, false},
        {"Eye drops", "E2", "2026-07-30", 2, false},
    };
    Rows rows = expiring_soon(30);
    // Ends the test on a wrong count, before the loop indexes the rows, and prints the names
    // found.
    ASSERT_EQ(rows.size(), std::size(expected)) << ::testing::PrintToString(names(rows));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].text("name"), expected[i].name);
        EXPECT_EQ(rows[i].text("batch_no"), expected[i].batch_no);
        EXPECT_EQ(rows[i].text("expiry_date"), expected[i].expiry);
        EXPECT_EQ(rows[i].real("qty"), expected[i].qty);
        EXPECT_EQ(rows[i].integer("expired") == 1, expected[i].expired);
    }
}

// Sixty days before 30 June is 1 May. A sale on that day still counts as recent, and one on 30
// April does not. A voided sale counts as no sale, so that product has a null last_sold, and a
// product without stock is not dead stock.
TEST_F(AlertsTest, DeadStockIsNeverSoldOrSoldBeforeTheCutOff) {
    auto old = product("Sold 61 days ago", 4);
    sold(old, "2026-04-30");
    auto recent = product("Sold 60 days ago", 4);
    sold(recent, "2026-05-01");
    auto voided = product("Only a voided sale", 4);
    sold(voided, "2026-06-29", 1);
    auto gone = product("No stock", 0);
    sold(gone, "2026-01-01");
    Rows dead = dead_stock();
    EXPECT_EQ(names(dead), (std::vector<std::string>{"Only a voided sale", "Sold 61 days ago"}));
    EXPECT_TRUE(dead[0].is_null("last_sold"));
    EXPECT_EQ(dead[1].text("last_sold"), "2026-04-30");
}

// Urgency is stock divided by re-order level: 2 / 10 = 0.2 comes before 1 / 2 = 0.5. A product
// with neither stock nor level comes first, where no ratio can be worked out, and a service is
// left out though its stock is 0.
TEST_F(StoreTest, ReorderListPutsTheMostUrgentFirst) {
    auto a = add_product({.name = "Ratio 0.5", .stock = 1});
    auto b = add_product({.name = "Ratio 0.2", .stock = 2});
    auto c = add_product({.name = "No level", .stock = 0});
    add_product({.name = "Plenty", .stock = 50});
    add_product({.name = "Service", .stock = 0, .kind = "Service"});
    ex("UPDATE products SET reorder_level = 2 WHERE id=?", {a});
    ex("UPDATE products SET reorder_level = 10 WHERE id=?", {b});
    ex("UPDATE products SET reorder_level = 0 WHERE id=?", {c});
    EXPECT_EQ(names(reorder_list()), (std::vector<std::string>{"No level", "Ratio 0.2", "Ratio 0.5"}));
}

}  // namespace
}  // namespace duvarin
