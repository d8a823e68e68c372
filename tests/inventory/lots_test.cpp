// Medicine lots: status by days to expiry, write-offs that re-read what the lot holds,
// receiving with its refusals, and the register of prescription-only medicines.
#include "core/inventory/lots.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/sales/sale.h"
#include "core/sales/stock.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Days to expiry are counted from the clock, so it is fixed at 2026-06-30. The time of day is past
// noon, which shows that a lot expiring today still has 0 days left and not -1.
class LotsTest : public StoreTest {
  protected:
    clock::FixedClock at_{"2026-06-30T14:05:09"};

    // The batch number must exist, since the result is used without a check. It should also be the
    // only lot with that number in the test, as the query names no product.
    std::int64_t lot_id(const std::string& batch_no) {
        return q1("SELECT id FROM product_batches WHERE batch_no=?", {batch_no})->integer("id");
    }
    // Every stock row as text: a refusal must leave it as it was.
    TableSnapshot stock_snapshot() {
        return snapshot_tables({"products", "product_batches", "stock_adjustments"});
    }
};

// The cases sit on both sides of each limit: 30 days is still red and 31 yellow, 90 is still
// yellow and 91 green. Text that is not a calendar date gives no day count, and the status is then
// a dash.
TEST_F(LotsTest, StatusByDaysLeft) {
    struct Case {
        const char* expiry;
        std::optional<int> days;
        const char* status;
    } cases[] = {
        {"2026-06-29", -1, "⛔ Expired"},
        {"2026-06-30", 0, "🔴 ≤30d"},
        {"2026-07-30", 30, "🔴 ≤30d"},
        {"2026-07-31", 31, "🟡 ≤90d"},
        {"2026-09-28", 90, "🟡 ≤90d"},
        {"2026-09-29", 91, "🟢 OK"},
        {" 2026-09-29T00:00 ", 91, "🟢 OK"},  // blanks trimmed, the first ten characters read
        {"2026-13-01", std::nullopt, "—"},
        {"31/12/2026", std::nullopt, "—"},
        {"", std::nullopt, "—"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiry);
        EXPECT_EQ(lot_days_left(c.expiry), c.days);
        EXPECT_EQ(lot_status(lot_days_left(c.expiry)), c.status);
    }
}

TEST_F(LotsTest, TheListHoldsLotsWithStockEarliestExpiryFirstUndatedLast) {
    auto amox = add_product({.name = "Amoxicillin 500mg", .stock = 0});
    // Added without an expiry and given an impossible one by SQL further down, so the unreadable
    // date reaches the table without passing through the code that receives lots.
    add_batch(amox, 10, "BADDATE", std::nullopt, 200);
    add_batch(amox, 4, "LATE", "2027-01-01", 250);
    add_batch(amox, 6, "EARLY", "2026-07-01", 250);
    add_batch(amox, 3, "GONE", "2026-06-01", 250);
    // GONE has the earliest expiry, so it would head the list if lots with nothing left were not
    // filtered out.
    ex("UPDATE product_batches SET qty_remaining=0 WHERE batch_no='GONE'");
    ex("UPDATE product_batches SET expiry_date='2026-13-40' WHERE batch_no='BADDATE'");
    add_batch(amox, 2, "BLANK");
    LotsView v = load_lots_view();
    EXPECT_EQ(v.currency, "UGX");
    std::vector<std::string> order;
    for (const LotLine& l : v.lots) order.push_back(l.batch_no);
    // A text that is not a date still sorts as text; it shows no days left.
    EXPECT_EQ(order, (std::vector<std::string>{"EARLY", "BADDATE", "LATE", "BLANK"}));
    EXPECT_EQ(v.lots[0].product, "Amoxicillin 500mg");
    EXPECT_EQ(v.lots[0].days_left, 1);
    // The value is what remains times the cost: 6 * 250 = 1500.
    EXPECT_EQ(v.lots[0].value, 1500);
    EXPECT_EQ(v.lots[1].status, "—");
    EXPECT_FALSE(v.lots[1].days_left);
    EXPECT_EQ(v.lots[3].expiry, "");
}

TEST_F(LotsTest, AWriteOffTakesWhatTheLotHoldsAndStockNeverGoesBelowZero) {
    auto p = add_product({.name = "Cough syrup", .stock = 0});
    add_batch(p, 12, "B7", "2026-05-01");
    // The product's stock is set below what its lot holds, 5 against 12. Taking 12 from 5 must
    // stop at 0 and not reach -7.
    ex("UPDATE products SET stock_qty=5 WHERE id=?", {p});
    const std::int64_t lot = lot_id("B7");
    EXPECT_TRUE(write_off_lot(lot));
    EXPECT_EQ(stock_of(p), 0);
    EXPECT_EQ(q1("SELECT qty_remaining FROM product_batches WHERE id=?", {lot})->real("qty_remaining"), 0);
    Row m = *q1("SELECT * FROM stock_adjustments ORDER BY id DESC LIMIT 1");
    EXPECT_EQ(m.text("adj_type"), "Expired write-off");
    // The movement records the full 12 the lot gave up, although the product's stock could drop by
    // only 5.
    EXPECT_EQ(m.real("qty"), -12);
    EXPECT_EQ(m.text("notes"), "Lot #" + std::to_string(lot) + " written off");
    EXPECT_EQ(m.text("product_name"), "Cough syrup");
    EXPECT_EQ(m.text("adj_date"), "2026-06-30");

    // Written off already, or never there: nothing more happens.
    TableSnapshot before = stock_snapshot();
    EXPECT_FALSE(write_off_lot(lot));
    // An id that no lot has is answered with false, like an emptied lot, and raises no error.
    EXPECT_FALSE(write_off_lot(lot + 99));
    EXPECT_EQ(stock_snapshot(), before);
}

// A sale on another thread takes from the lot while it is written off: the write-off takes
// only what the sale left, so lots and stock still agree and nothing is taken twice.
TEST_F(LotsTest, AWriteOffBesideSalesTakesOnlyWhatIsLeft) {
    auto p = add_product({.name = "Paracetamol", .price = 100, .stock = 0});
    add_batch(p, 100, "FIRST", "2026-07-01");
    add_batch(p, 100, "SECOND", "2026-08-01");
    // Fewer sales than the 100 units in FIRST, so at least 40 remain there however the threads
    // interleave. The write-off therefore finds something to take and must return true.
    constexpr int kSales = 60;
    std::thread till([&] {
        for (int i = 0; i < kSales; ++i) {
            SaleDetails cash;
            cash.paid = 100;
            complete_sale({line_for(p, 1)}, cash);
        }
    });
    // Gives the till a chance to sell something first. It guarantees nothing, so the checks below
    // hold for every order of the two threads.
    for (int i = 0; i < 20; ++i) std::this_thread::yield();
    EXPECT_TRUE(write_off_lot(lot_id("FIRST")));
    // The till must have finished before the totals are read, or sales still to come would upset
    // the sums.
    till.join();
    // The quantity is logged as negative, so the sign is turned to get the units written off.
    double written = -q1("SELECT qty FROM stock_adjustments WHERE adj_type='Expired write-off'")->real("qty");
    double sold_from_first = 100 - written;
    EXPECT_GE(sold_from_first, 0);
    double lots_left = q1("SELECT SUM(qty_remaining) AS s FROM product_batches")->real("s");
    // The split between sales and write-off varies from run to run but the sum does not. If 15
    // units were sold from FIRST before the write-off, it takes 85, and 200 - 60 - 85 = 55 must
    // remain both in the lots and in the product's stock.
    EXPECT_EQ(lots_left, 200 - kSales - written);
    EXPECT_EQ(stock_of(p), 200 - kSales - written);
}

TEST_F(LotsTest, ReceivingStoresTheLotWithItsNote) {
    auto p = add_product({.name = "ORS sachet", .stock = 3});
    // The typed fields are text: "1,200" is read as 1200 and blanks are trimmed. The call returns
    // the quantity received, which is added to the 3 in stock.
    EXPECT_EQ(receive_lot({p, "  L-77 ", " 2027-03-31 ", "1,200", "450"}), 1200);
    Row b = *q1("SELECT * FROM product_batches");
    EXPECT_EQ(b.text("batch_no"), "L-77");
    EXPECT_EQ(b.text("expiry_date"), "2027-03-31");
    EXPECT_EQ(b.real("qty_remaining"), 1200);
    EXPECT_EQ(b.real("cost_price"), 450);
    EXPECT_TRUE(b.is_null("supplier_id"));
    EXPECT_EQ(stock_of(p), 1203);
    EXPECT_EQ(q1("SELECT notes FROM stock_adjustments")->text("notes"),
              "Stock received (batch L-77, exp 2027-03-31)");

    // No expiry and no cost: stored as nothing and 0.
    EXPECT_EQ(receive_lot({p, "", "", "2", ""}), 2);
    Row undated = *q1("SELECT * FROM product_batches ORDER BY id DESC LIMIT 1");
    // An empty expiry is stored as NULL and not as empty text, while an empty cost becomes 0.
    EXPECT_TRUE(undated.is_null("expiry_date"));
    EXPECT_EQ(undated.real("cost_price"), 0);
}

TEST_F(LotsTest, ReceivingRefusesWhatCannotBeStored) {
    auto p = add_product({.name = "ORS sachet", .stock = 3});
    struct Case {
        ReceivedLot lot;
        const char* sentence;
    } cases[] = {
        {{p, "L1", "", "0", "100"}, "Enter a quantity."},
        {{p, "L1", "", "", "100"}, "Enter a quantity."},
        {{p, "L1", "", "ten", "100"}, "Enter a quantity."},
        {{p, "L1", "", "-4", "100"}, "Enter a quantity."},
        {{p, "L1", "", "nan", "100"}, "Enter a quantity."},
        {{p, "L1", "", "5", "abc"}, "Unit cost must be a number, like 2500."},
        {{p, "L1", "", "5", "-1"}, "Unit cost cannot be below zero."},
        {{p, "L1", "31/12/2026", "5", "100"}, "Expiry date must be a date like 2026-12-31."},
        {{p, "L1", "2026-02-30", "5", "100"}, "Expiry date must be a date like 2026-12-31."},
        {{p + 50, "L1", "", "5", "100"}, "Product not found."},
    };
    // Taken once before the loop: since no case may change anything, the same snapshot serves them
    // all, and a row left by one case would fail that case and those after it.
    const TableSnapshot before = stock_snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lot.qty + " / " + c.lot.unit_cost + " / " + c.lot.expiry);
        try {
            receive_lot(c.lot);
            ADD_FAILURE() << "no refusal";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
        // The product's stock, the lots and the movements are compared together, so a receipt that
        // wrote only part of its rows would be noticed.
        EXPECT_EQ(stock_snapshot(), before);
    }
}

TEST_F(LotsTest, TheRegisterFollowsTheCurrentClassAndMarksVoidedSales) {
    auto otc = add_product({.name = "Vitamin C", .price = 500, .stock = 50});
    auto pom = add_product({.name = "Amoxicillin", .price = 800, .stock = 50});
    auto ctl = add_product({.name = "Morphine", .price = 900, .stock = 50});
    auto later = add_product({.name = "Tramadol", .price = 700, .stock = 50});
    // The class is set by SQL before the sales. Tramadol's is changed only after its sale, which
    // lets the test tell the class at the time of sale from the present one.
    ex("UPDATE products SET drug_class='POM' WHERE id=?", {pom});
    ex("UPDATE products SET drug_class='Controlled' WHERE id=?", {ctl});
    // Sells one line and pays far more than any of these sales cost, so payment never gets in the
    // way. The prescriber is filled in only when there is a prescription number.
    auto sell = [](std::int64_t p, double qty, const std::string& rx) {
        SaleDetails d;
        d.paid = 100000;
        d.served_by = "amina";
        d.rx_presc = rx.empty() ? "" : "Dr Okot";
        d.rx_no = rx;
        return complete_sale({line_for(p, qty)}, d);
    };
    sell(later, 1, "");           // sold while it was OTC
    sell(pom, 2, "RX-1");
    SaleResult voided = sell(ctl, 1.5, "RX-2");
    sell(otc, 3, "");
    std::int64_t voided_id = q1("SELECT id FROM sales WHERE sale_ref=?", {voided.ref})->integer("id");
    ASSERT_TRUE(void_sale(voided_id, "wrong patient", duvarin::testing::manager_approval("Mary K")));
    ex("UPDATE products SET drug_class='POM' WHERE id=?", {later});

    std::vector<RegisterLine> reg = load_controlled_register();
    // Vitamin C stays out because it is still OTC. Tramadol comes in with its earlier sale because
    // it is POM now.
    ASSERT_EQ(reg.size(), 3u);
    EXPECT_EQ(reg[0].medicine, "Morphine");
    // Voiding does not take the line off the register: the quantity and the prescriber stay, and
    // only the receipt is marked. The lines run from the latest sale back to the first, so
    // Morphine leads.
    EXPECT_EQ(reg[0].receipt, voided.ref + " (voided)");
    EXPECT_EQ(reg[0].qty, 1.5);
    EXPECT_EQ(reg[0].prescriber, "Dr Okot");
    EXPECT_EQ(reg[0].rx_no, "RX-2");
    EXPECT_EQ(reg[0].served_by, "amina");
    EXPECT_EQ(reg[0].date.substr(0, 10), "2026-06-30");
    EXPECT_EQ(reg[1].medicine, "Amoxicillin");
    EXPECT_EQ(reg[1].receipt.find("(voided)"), std::string::npos);
    EXPECT_EQ(reg[2].medicine, "Tramadol");
    // A sale made without a prescription is still listed, with the prescriber left empty.
    EXPECT_EQ(reg[2].prescriber, "");
}

}  // namespace
}  // namespace duvarin
