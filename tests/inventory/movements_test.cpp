// Manual adjustments and the movement log: one statement that never takes stock below 0,
// the quantity logged as typed, refusals that change nothing, and a sale on another
// thread that is never undone.
#include "core/inventory/movements.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/sales/sale.h"
#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// The clock is fixed so that the date and time stamped on a movement can be compared exactly.
class MovementsTest : public StoreTest {
  protected:
    clock::FixedClock at_{"2026-06-30T14:05:09"};

    // Needs at least one movement in the table, since the row is used without a check. The highest
    // id is the latest written.
    Row last_movement() { return *q1("SELECT * FROM stock_adjustments ORDER BY id DESC LIMIT 1"); }
};

// Stock of 5 less 8 stops at 0, but the log keeps -8. After such an adjustment the logged
// quantities no longer add up to the stock, so one must not be worked out from the other.
TEST_F(MovementsTest, AnAdjustmentBelowStockStopsAtZeroAndLogsWhatWasTyped) {
    auto p = add_product({.name = "Sugar 1kg", .stock = 5});
    EXPECT_TRUE(adjust_stock(p, "Damaged / Write-off", "-8", "rats"));
    EXPECT_EQ(stock_of(p), 0);
    Row m = last_movement();
    EXPECT_EQ(m.integer("product_id"), p);
    EXPECT_EQ(m.text("product_name"), "Sugar 1kg");
    EXPECT_EQ(m.text("adj_date"), "2026-06-30");
    EXPECT_EQ(m.text("adj_type"), "Damaged / Write-off");
    EXPECT_EQ(m.real("qty"), -8);
    EXPECT_EQ(m.text("notes"), "rats");
    EXPECT_EQ(m.text("created_at"), "2026-06-30T14:05:09");
}

// A blank or zero quantity is not an error: adjust_stock returns false and writes no movement.
// Text that is no number is refused instead, as the refusal test below shows.
TEST_F(MovementsTest, TypedQuantitiesAreReadByTheOneReader) {
    struct Case {
        const char* name;
        const char* typed;
        bool applied;
        double stock_after;  // from 10
    } cases[] = {
        {"thousands comma", "1,200", true, 1210},
        {"negative decimal", "-2.5", true, 7.5},
        {"blanks around", "  3 ", true, 13},
        {"blank does nothing", "   ", false, 10},
        {"zero does nothing", "0", false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new product for every case, so that each starts from 10 and the results do not build
        // up.
        auto p = add_product({.name = c.name, .stock = 10});
        std::int64_t before = count_rows("stock_adjustments");
        EXPECT_EQ(adjust_stock(p, "Correction", c.typed, ""), c.applied);
        EXPECT_EQ(stock_of(p), c.stock_after);
        EXPECT_EQ(count_rows("stock_adjustments"), before + (c.applied ? 1 : 0));
    }
}

// Each type moves stock one way whatever sign was typed; only a correction takes the
// typed sign. The movement records the quantity as applied.
TEST_F(MovementsTest, EachTypeMovesStockItsOwnWay) {
    // For types with a fixed direction the typed sign is dropped and the type's own put in: 5
    // damaged is recorded as -5 and takes stock from 10 to 5, and -1,200 as opening stock is
    // recorded as 1200 and gives 1210.
    struct Case {
        const char* type;
        const char* typed;
        double recorded;  // from a stock of 10
    } cases[] = {
        {"Damaged / Write-off", "5", -5},  {"Damaged / Write-off", "-5", -5},
        {"Return to supplier", "3", -3},   {"Transfer out", "2.5", -2.5},
        {"Transfer out", "-2.5", -2.5},    {"Purchase / Receiving", "-4", 4},
        {"Transfer in", "-6", 6},          {"Opening Stock", "-1,200", 1200},
        {"Opening Stock", "7", 7},         {"Correction", "-3", -3},
        {"Correction", "3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.typed);
        auto p = add_product({.name = "Salt", .stock = 10});
        EXPECT_TRUE(adjust_stock(p, c.type, c.typed, ""));
        EXPECT_EQ(stock_of(p), 10 + c.recorded);
        EXPECT_EQ(last_movement().real("qty"), c.recorded);
        EXPECT_EQ(last_movement().text("adj_type"), c.type);
    }
    // Every type a person can choose has its direction in the one table.
    EXPECT_EQ(ADJUSTMENT_TYPES.size(), 7u);
}

// When the type turned the typed sign round, the person is told what was recorded.
TEST_F(MovementsTest, TheNoticeSaysWhenTheTypeSetTheSign) {
    // The notice is empty when the typed sign already agrees with the type, for a correction, and
    // for text that holds no number. Otherwise it gives the quantity with its new sign and without
    // thousands commas, so "1,200" returned to a supplier reads -1200.
    struct Case {
        const char* type;
        const char* typed;
        const char* notice;
    } cases[] = {
        {"Damaged / Write-off", "5", "Damaged / Write-off takes stock out: recorded as -5."},
        {"Return to supplier", "1,200", "Return to supplier takes stock out: recorded as -1200."},
        {"Transfer in", "-2.5", "Transfer in adds to stock: recorded as +2.5."},
        {"Damaged / Write-off", "-5", ""},
        {"Transfer in", "2.5", ""},
        {"Correction", "-3", ""},
        {"Correction", "3", ""},
        {"Damaged / Write-off", "", ""},
        {"Damaged / Write-off", "five", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.typed);
        EXPECT_EQ(adjustment_notice(c.type, c.typed), c.notice);
    }
}

// "Sale" is refused as a type because a person may not pick it by hand. Infinite and NaN
// quantities are refused with the same sentence as plain words.
TEST_F(MovementsTest, RefusalsChangeNothing) {
    auto p = add_product({.name = "Rice", .stock = 10});
    struct Case {
        std::int64_t product;
        const char* type;
        const char* typed;
        const char* sentence;
    } cases[] = {
        {p, "Correction", "five", "Qty (+/-) must be a number, like 5 or -2."},
        {p, "Correction", "nan", "Qty (+/-) must be a number, like 5 or -2."},
        {p, "Correction", "-inf", "Qty (+/-) must be a number, like 5 or -2."},
        {p, "Sale", "3", "Choose a movement type from the list."},
        {p + 100, "Correction", "3", "Product not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        try {
            adjust_stock(c.product, c.type, c.typed, "");
            ADD_FAILURE() << "no refusal";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
        EXPECT_EQ(stock_of(p), 10);
        // Zero is the right count even though the product starts with 10, because the test helper
        // that adds it logs no movement.
        EXPECT_EQ(count_rows("stock_adjustments"), 0);
    }
}

// The log reads the newest rows by id (not by date), signed for people; the export pages
// through every row, newest first, without gaps or repeats.
TEST_F(MovementsTest, TheLogShowsTheLatestAndTheExportPagesThroughAll) {
    auto p = add_product({.name = "Soap", .stock = 0});
    // Five movements more than the log shows, so the oldest five, ids 1 to 5, must drop out of it.
    for (int i = 1; i <= MOVEMENT_LOG_SIZE + 5; ++i) add_stock(p, i, "Purchase", "n" + std::to_string(i));
    // The fixed id is that of the newest row as long as MOVEMENT_LOG_SIZE is 300. An order by date
    // would move that row away from the front.
    ex("UPDATE stock_adjustments SET adj_date='2020-01-01' WHERE id=305");  // dates play no part
    add_product({.name = "apple"});
    // A deactivated product leaves the list of choices, but its movements stay in the log and the
    // export.
    ex("UPDATE products SET active=0 WHERE name='Soap'");
    add_product({.name = "Banana"});

    MovementsView v = load_movements_view();
    ASSERT_EQ(v.products.size(), 2u);
    // Lower-case "apple" comes before "Banana", whereas plain byte order would put the capital
    // first.
    EXPECT_EQ(v.products[0].name, "apple");
    EXPECT_EQ(v.products[1].name, "Banana");
    ASSERT_EQ(v.latest.size(), static_cast<std::size_t>(MOVEMENT_LOG_SIZE));
    EXPECT_EQ(v.latest.front().id, MOVEMENT_LOG_SIZE + 5);
    EXPECT_EQ(v.latest.back().id, 6);
    EXPECT_EQ(v.types.front(), "Purchase / Receiving");
    EXPECT_EQ(v.types.size(), 7u);

    std::vector<std::int64_t> ids;
    // Empty for the first page, which starts at the newest row. After that it holds the last id
    // seen, and the next page continues below it, so rows are neither skipped nor repeated.
    std::optional<std::int64_t> before;
    for (;;) {
        auto page = movements_page(before, 100);
        // An empty page is the end. A short page is not taken as a sign of it, so one more call
        // follows the last rows.
        if (page.empty()) break;
        for (const auto& m : page) ids.push_back(m.id);
        before = page.back().id;
    }
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(MOVEMENT_LOG_SIZE + 5));
    // Ids must fall by exactly one from the highest down to 1, which shows up a gap, a repeat or a
    // wrong order between pages.
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], MOVEMENT_LOG_SIZE + 5 - i);
    EXPECT_EQ(movement_count(), MOVEMENT_LOG_SIZE + 5);
}

TEST_F(MovementsTest, QuantitiesShowTheirSign) {
    EXPECT_EQ(signed_qty_text(5), "+5");
    EXPECT_EQ(signed_qty_text(-2.5), "-2.5");
    EXPECT_EQ(signed_qty_text(0), "0");
    // Fractions are cut to six significant digits. Zero has no sign.
    EXPECT_EQ(signed_qty_text(1.0 / 3), "+0.333333");
}

TEST_F(MovementsTest, TheExportKeepsQuantitiesAsStored) {
    auto p = add_product({.name = "Salt", .stock = 0});
    adjust_stock(p, "Correction", "4", "");
    adjust_stock(p, "Correction", "-2.5", "");
    auto page = movements_page(std::nullopt, 10);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].qty_stored, "-2.5");
    // The stored number keeps its decimal point, so a typed 4 is exported as 4.0 and without the
    // plus sign that people see in the log.
    EXPECT_EQ(page[1].qty_stored, "4.0");
    EXPECT_EQ(page[1].notes, "");
}

// Sales on another thread while adjustments run: no change is lost, whichever comes first.
TEST_F(MovementsTest, AdjustmentsBesideSalesOnAnotherThreadLoseNothing) {
    // The stock is large enough that the stop at zero can't come into play: sales and deductions
    // take at most 180 + 60 = 240. A result that is off therefore means a lost change.
    auto p = add_product({.name = "Bread", .price = 100, .stock = 1000});
    constexpr int kSales = 60, kAdjustments = 60;
    std::thread till([&] {
        for (int i = 0; i < kSales; ++i) {
            SaleDetails cash;
            cash.paid = 300;
            complete_sale({line_for(p, 3)}, cash);
        }
    });
    std::thread counter([&] {
        for (int i = 0; i < kSales; ++i) deduct_stock(p, 1, "Sale by hand");
    });
    for (int i = 0; i < kAdjustments; ++i) adjust_stock(p, "Transfer in", "2", "");
    // Both threads must be done before stock and log are read.
    till.join();
    counter.join();
    // 1000 - 180 - 60 + 120 = 880 in whatever order the changes landed. The log must show the same
    // net change, -120, so stock and movements agree.
    EXPECT_EQ(stock_of(p), 1000 - 3 * kSales - kSales + 2 * kAdjustments);
    double logged = q1("SELECT SUM(qty) AS s FROM stock_adjustments WHERE product_id=?", {p})->real("s");
    EXPECT_EQ(logged, -3 * kSales - kSales + 2 * kAdjustments);
}

}  // namespace
}  // namespace duvarin
