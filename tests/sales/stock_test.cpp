/*
 * Exercises the stock functions beneath a sale, which receive batches, add and deduct stock and
 * apply physical counts, and separately the name lookup in aware_flag. A product's stock_qty and
 * the qty_remaining of its lots are two records: receiving and deducting batches move both, while
 * a stock take sets only the first. Changes are logged in stock_adjustments with a signed
 * quantity, and stock takes are audited too. The shared product p_ starts at zero, so the batches
 * a test adds determine its stock.
 */
#include "core/sales/stock.h"

#include <gtest/gtest.h>

#include "core/sales/aware.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class StockTest : public StoreTest {
protected:
    clock::FixedClock at_{"2026-06-30T09:00:00"};
    // Members are initialised in declaration order after the StoreTest base, so the clock is
    // already fixed when this product is added. That happens during construction, before SetUp, so
    // the base must have the store ready by then.
    std::int64_t p_ = add_product({.name = "Amoxicillin 500mg", .stock = 0, .cost = 100});

    // The batch number must exist and be unique within the test, as the row is used without a
    // check.
    double remaining(const char* batch) {
        return q1("SELECT qty_remaining FROM product_batches WHERE batch_no=?", {batch})
            ->real("qty_remaining");
    }
};

// The lots arrive in the reverse of the order they must be used. 5 units take all 3 of A, then 2
// of B's 4, leaving 12 of 17. Both expiry dates lie before the fixed date, and the lots are still
// used.
TEST_F(StockTest, DeductsEarliestExpiryFirstThenUndated) {
    add_batch(p_, 10, "C");  // no expiry: last
    add_batch(p_, 4, "B", "2026-03-01");
    add_batch(p_, 3, "A", "2026-01-10");
    auto used = deduct_stock(p_, 5, "Sale S20260630-001");
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0], (ConsumedLot{"A", "2026-01-10", 3, 3}));
    EXPECT_EQ(used[1], (ConsumedLot{"B", "2026-03-01", 2, 2}));
    EXPECT_EQ(remaining("C"), 10);
    EXPECT_EQ(stock_of(p_), 12);
    auto sale = q1("SELECT * FROM stock_adjustments WHERE adj_type='Sale'");
    // Outgoing stock is one negative movement, however many lots it came from.
    EXPECT_EQ(sale->real("qty"), -5);
    EXPECT_EQ(sale->text("notes"), "Sale S20260630-001");
    EXPECT_EQ(sale->text("product_name"), "Amoxicillin 500mg");
}

// With equal expiry the lot added first goes first: 3 units empty it and take 1 from the second.
TEST_F(StockTest, EqualExpiryGoesByReceipt) {
    add_batch(p_, 2, "first", "2026-05-01");
    add_batch(p_, 2, "second", "2026-05-01");
    auto used = deduct_stock(p_, 3);
    EXPECT_EQ(used[0].batch_no, "first");
    EXPECT_EQ(used[1].batch_no, "second");
    EXPECT_EQ(used[1].qty, 1);
}

TEST_F(StockTest, SaleBeyondTheLotsEmptiesThemAndFloorsStockAtZero) {
    add_batch(p_, 3, "X", "2026-05-01");
    add_batch(p_, 1, "Y");
    // Raises the product's count to 6 while its lots hold 4, so the two limits can be told apart.
    ex("UPDATE products SET stock_qty=6 WHERE id=?", {p_});
    // deduct_stock does not refuse a shortage: the lots give their 4, the stock stops at 0 instead
    // of reaching -4, and the movement still records the full 10.
    auto used = deduct_stock(p_, 10);
    double covered = 0;
    for (const auto& u : used) covered += u.qty;
    EXPECT_EQ(covered, 4);
    EXPECT_EQ(remaining("X"), 0);
    EXPECT_EQ(remaining("Y"), 0);
    EXPECT_EQ(stock_of(p_), 0);
    EXPECT_EQ(q1("SELECT qty FROM stock_adjustments WHERE adj_type='Sale'")->real("qty"), -10);

    auto plain = add_product({.name = "Plain", .stock = 0});
    add_stock(plain, 5);
    // The result lists lots only, so it is empty for a product that has none.
    EXPECT_TRUE(deduct_stock(plain, 2).empty());
}

TEST_F(StockTest, ReceivingABatchRaisesStockAndWritesItsNotes) {
    add_batch(p_, 12);
    add_batch(p_, 6, "B12", "2026-11-30", 250, std::nullopt, "Restock");
    add_batch(p_, 1, "", std::string(""));  // a blank expiry is stored as nothing
    EXPECT_EQ(stock_of(p_), 19);
    Rows moves = q("SELECT notes, qty, adj_type FROM stock_adjustments ORDER BY id");
    EXPECT_EQ(moves[0].text("notes"), "Stock received (batch -, exp -)");
    EXPECT_EQ(moves[1].text("notes"), "Restock (batch B12, exp 2026-11-30)");
    EXPECT_EQ(moves[1].text("adj_type"), "Batch received");
    // The batch given no expiry and the one given a blank expiry both count here.
    EXPECT_EQ(count_rows("product_batches", "expiry_date IS NULL"), 2);
    auto b = q1("SELECT * FROM product_batches WHERE batch_no='B12'");
    EXPECT_EQ(b->real("qty_received"), 6);
    EXPECT_EQ(b->real("cost_price"), 250);
    EXPECT_EQ(b->text("received_date"), "2026-06-30");
    // The batch's cost of 250 stays with the batch and does not replace the product's 100.
    EXPECT_EQ(q1("SELECT cost_price FROM products WHERE id=?", {p_})->real("cost_price"), 100);
}

TEST_F(StockTest, UnknownProductsStillGetTheirMovement) {
    // No product has this id, so the name stays empty, but the quantity is still logged.
    add_stock(999, 3, "Purchase", "lost delivery");
    auto m = q1("SELECT * FROM stock_adjustments");
    EXPECT_EQ(m->text("product_name"), "");
    EXPECT_EQ(m->real("qty"), 3);
}

TEST_F(StockTest, StockTakeSetsCountsAndAuditsEvenWhenNothingChanged) {
    auto soap = add_product({.name = "Soap", .stock = 10});
    add_batch(soap, 4, "S1");  // stock 14, lot 4
    // Soap goes from 14 to 7. p_ is counted at the 0 it already has and 424242 matches no product,
    // so neither adds to the result of 1.
    EXPECT_EQ(apply_stock_take({{soap, 7}, {p_, 0}, {424242, 3}}, "mary"), 1);
    EXPECT_EQ(stock_of(soap), 7);
    EXPECT_EQ(remaining("S1"), 4);
    auto m = q1("SELECT * FROM stock_adjustments WHERE adj_type='Stock Take'");
    EXPECT_EQ(m->real("qty"), -7);
    EXPECT_EQ(m->text("notes"), "Physical count by mary");
    EXPECT_EQ(apply_stock_take({{soap, 7}}), 0);
    Rows audit = q("SELECT username, details FROM audit_log WHERE action='Stock take' ORDER BY id");
    ASSERT_EQ(audit.size(), 2u);
    EXPECT_EQ(audit[0].text("details"), "1 product(s) adjusted");
    // The second call passed no name, which is recorded as a dash.
    EXPECT_EQ(audit[1].text("username"), "-");
    EXPECT_EQ(audit[1].text("details"), "0 product(s) adjusted");
}

TEST_F(StockTest, StockTakeFailingPartWayAppliesNothing) {
    auto a = add_product({.name = "A", .stock = 1});
    auto b = add_product({.name = "B", .stock = 1});
    // The id is joined into the text because SQLite does not allow bound parameters inside a
    // trigger.
    ex("CREATE TRIGGER boom BEFORE UPDATE OF stock_qty ON products WHEN NEW.id = " +
       std::to_string(b) + " BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    // The update of b aborts, and the 5 counted for a must not remain either, nor its movement or
    // the audit row.
    EXPECT_THROW(apply_stock_take({{a, 5}, {b, 5}}, "x"), DbError);
    EXPECT_EQ(stock_of(a), 1);
    EXPECT_EQ(count_rows("stock_adjustments"), 0);
    EXPECT_EQ(count_rows("audit_log"), 0);
}

TEST(AwareFlag, LongestKeyWinsThenTableOrder) {
    // The brand or the generic name may match, in either letter case. Ceftazidime alone gives
    // Watch, but the longer ceftazidime-avibactam gives Reserve. Metronidazole and ciprofloxacin
    // both have 13 letters, so length cannot decide and the table order gives Access. Without a
    // match the result is empty.
    const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
        {"Co-Amoxiclav 625", "", "Access"},
        {"Fortum 1g", "Ceftazidime", "Watch"},
        {"Zavicefta", "ceftazidime-avibactam", "Reserve"},
        {"Paracetamol 500mg", "", std::nullopt},
        {"Cipro + Metronidazole", "ciprofloxacin", "Access"},
        {"AMOXICILLIN caps", "", "Access"},
        {"", "", std::nullopt},
    };
    for (const auto& [name, generic, want] : cases)
        EXPECT_EQ(aware_flag({name, generic}), want) << name;
}

}  // namespace
}  // namespace duvarin
