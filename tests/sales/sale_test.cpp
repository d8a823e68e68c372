/*
 * Sells small carts through complete_sale and compares the returned SaleResult with the rows the
 * sale leaves in sales, sale_items, stock_adjustments, audit_log and the product tables. A test
 * first adds products, sometimes with batches, then builds cart lines with line_for and payment
 * details by hand or with cash(). A fixed clock decides the date inside references, so the
 * expected ones can be written out in full. Row counts rely on the store starting empty for each
 * test. The refusal and failure tests hold one rule: a sale is written completely or leaves no
 * trace.
 */
#include "core/sales/sale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class SaleTest : public StoreTest {
protected:
    // Pins the day, so sale_date is 2026-06-30 and new references start with S20260630. A test
    // that needs another day creates a second clock, which takes over from this one.
    clock::FixedClock at_{"2026-06-30T14:05:00"};
};

// Leaves the customer unset, which is why these sales are recorded under Walk-in. The amounts are
// numbers here, though the fields they go into also take text.
SaleDetails cash(double paid, double disc = 0, std::string method = "Cash") {
    SaleDetails d;
    d.method = std::move(method);
    d.paid = paid;
    d.order_disc = disc;
    d.served_by = "cashier1";
    return d;
}

// Follows one cart through: 2 x 4000 + 2500 = 10500, less 500 is 10000, and 11000 paid gives 1000
// change.
TEST_F(SaleTest, WorkedExampleWithVatDiscountAndChange) {
    auto soda = add_product({.name = "Soda 500ml", .price = 4000, .stock = 10, .vat = true});
    auto soap = add_product({.name = "Bar soap", .price = 2500, .stock = 10});
    SaleResult r = complete_sale({line_for(soda, 2), line_for(soap, 1)}, cash(11000, 500));

    EXPECT_EQ(r.ref, "S20260630-001");
    EXPECT_DOUBLE_EQ(r.subtotal, 10500);
    // VAT sits inside the price, so it is taken out of the soda's 8000 rather than added on top:
    // 8000 x 0.18 / 1.18 is about 1220.34. The soap carries none.
    EXPECT_NEAR(r.vat, 8000 * 0.18 / 1.18, 1e-9);
    EXPECT_DOUBLE_EQ(r.total, 10000);
    EXPECT_DOUBLE_EQ(r.change, 1000);
    EXPECT_DOUBLE_EQ(r.balance, 0);

    auto sale = q1("SELECT * FROM sales");
    EXPECT_EQ(sale->text("status"), "Completed");
    EXPECT_EQ(sale->real("paid_amount"), 11000);  // as tendered
    EXPECT_EQ(sale->text("sale_date"), "2026-06-30");
    EXPECT_EQ(sale->text("customer_name"), "Walk-in");
    EXPECT_EQ(sale->integer("voided"), 0);
    EXPECT_EQ(stock_of(soda), 8);
    EXPECT_EQ(stock_of(soap), 9);
    EXPECT_EQ(count_rows("sale_items"), 2);
    // Each cart line writes its own movement, and the notes carry the reference that ties it to
    // the sale.
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Sale' AND notes='Sale S20260630-001'"), 2);
    auto audit = q1("SELECT * FROM audit_log WHERE action='Discount'");
    ASSERT_TRUE(audit);
    EXPECT_EQ(audit->text("username"), "cashier1");
    EXPECT_EQ(audit->text("details"), "UGX 500 on S20260630-001 (Walk-in)");
}

TEST_F(SaleTest, PaymentMethodsSetChangeBalanceAndStatus) {
    struct Case {
        const char* method;
        double paid, disc;
        double change, balance;
        const char* status;
    };
    // Every row sells one unit at 14600. 5000 paid on account leaves 14600 - 5000 = 9600 owed and
    // the status Credit; 20000 on account gives 5400 back and owes nothing. A discount of 20000
    // would make the total negative, so it stops at 0 and the whole 3000 paid is change.
    const Case cases[] = {
        {"Credit / Account", 5000, 0, 0, 9600, "Credit"},
        {"Credit / Account", 14600, 0, 0, 0, "Completed"},
        {"Credit / Account", 20000, 0, 5400, 0, "Completed"},
        {"Mobile Money", 14600, 0, 0, 0, "Completed"},
        {"Card", 14600, 0, 0, 0, "Completed"},
        {"Bank Transfer", 14600, 0, 0, 0, "Completed"},
        {"Cash", 3000, 20000, 3000, 0, "Completed"},  // discount above subtotal: total 0
        {"Cash", 0, 0, 0, 0, "Completed"},           // short cash is no debt
    };
    auto p = add_product({.name = "Rice", .price = 14600, .stock = 100, .vat = true});
    // One product serves all eight sales, so its stock has to cover the number of cases.
    for (const Case& c : cases) {
        SaleResult r = complete_sale({line_for(p, 1)}, cash(c.paid, c.disc, c.method));
        EXPECT_DOUBLE_EQ(r.change, c.change) << c.method << " " << c.paid;
        EXPECT_DOUBLE_EQ(r.balance, c.balance) << c.method << " " << c.paid;
        EXPECT_NEAR(r.vat, 14600 * 0.18 / 1.18, 1e-9);  // never lowered by the discount
        // Looked up by reference because earlier cases have already left their sales in the table.
        auto sale = q1("SELECT status, total, paid_amount FROM sales WHERE sale_ref=?", {r.ref});
        EXPECT_EQ(sale->text("status"), c.status) << c.method << " " << c.paid;
        EXPECT_EQ(sale->real("total"), std::max(0.0, 14600 - c.disc));
        EXPECT_EQ(sale->real("paid_amount"), c.paid);
    }
}

// Unreadable text does not refuse the sale: abc becomes a discount of 0, so the total stays 1000
// and 1500 paid returns 500. A zero discount also writes no audit row.
TEST_F(SaleTest, PaidAndDiscountMayBeTextAndUnreadableCountsAsZero) {
    auto p = add_product({.name = "Tea", .price = 1000});
    SaleDetails d;
    d.paid = "1500";
    d.order_disc = "abc";
    SaleResult r = complete_sale({line_for(p, 1)}, d);
    EXPECT_DOUBLE_EQ(r.change, 500);
    EXPECT_DOUBLE_EQ(r.total, 1000);
    EXPECT_EQ(count_rows("audit_log", "action='Discount'"), 0);
}

// Commission is summed over services and lines without a product: 20000 at 10% is 2000 and 80000
// at 5% is 4000. The gel has a 50% rate, but it is not a service, so its 2500 is left out.
TEST_F(SaleTest, ServicesEarnCommissionAndTakeNoStock) {
    auto cut = add_product({.name = "Haircut", .price = 20000, .stock = 0, .kind = "Service",
                            .commission_pct = 10});
    auto gel = add_product({.name = "Gel", .price = 5000, .stock = 3, .commission_pct = 50});
    // Built by hand because there is no product to pass to line_for; with no product id set, the
    // stored row has a null product_id.
    CartLine room;
    room.product_name = "Room 12 — Double (1 night(s))";
    room.qty = 1;
    room.unit_price = room.line_total = 80000;
    room.commission_pct = 5;  // read for a line without a product
    SaleDetails d = cash(200000);
    d.staff = "Aisha";
    complete_sale({line_for(cut, 1), line_for(gel, 1), room}, d);

    auto sale = q1("SELECT commission, staff FROM sales");
    EXPECT_DOUBLE_EQ(sale->real("commission"), 2000 + 4000);
    EXPECT_EQ(sale->text("staff"), "Aisha");
    EXPECT_EQ(stock_of(cut), 0);
    EXPECT_EQ(stock_of(gel), 2);
    EXPECT_EQ(count_rows("stock_adjustments"), 1);  // only the gel
    // Row order follows cart order, so items[0] is the haircut and items[2] the room.
    auto items = q("SELECT product_id, batch_no, expiry_date FROM sale_items ORDER BY id");
    EXPECT_EQ(items[0].text("batch_no"), "");
    EXPECT_TRUE(items[2].is_null("product_id"));
}

// The salt line comes first and could be sold alone, so its stock staying at 50 shows that the
// refusal of the sugar covers the whole cart.
TEST_F(SaleTest, ShortStockRefusesAndWritesNothing) {
    auto sugar = add_product({.name = "Sugar 1kg", .price = 4000, .stock = 5});
    auto salt = add_product({.name = "Salt", .price = 500, .stock = 50});
    try {
        complete_sale({line_for(salt, 1), line_for(sugar, 6)}, cash(30000));
        FAIL() << "sold more than on hand";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Only 5 of Sugar 1kg left — another till may have just sold it.");
    }
    // A fractional count has to appear in the message as 2.5, while the whole count above reads 5
    // with no decimals.
    ex("UPDATE products SET stock_qty=2.5 WHERE id=?", {sugar});
    EXPECT_THROW(
        {
            try {
                complete_sale({line_for(sugar, 3)}, cash(30000));
            } catch (const UserError& e) {
                EXPECT_STREQ(e.what(),
                             "Only 2.5 of Sugar 1kg left — another till may have just sold it.");
                // EXPECT_THROW has to see the exception as well; swallowing it after the text
                // check would fail the test.
                throw;
            }
        },
        UserError);
    EXPECT_EQ(count_rows("sales"), 0);
    EXPECT_EQ(count_rows("stock_adjustments"), 0);
    EXPECT_EQ(stock_of(salt), 50);

    // Two lines of one product are checked together: each alone fits the stock.
    ex("UPDATE products SET stock_qty=5 WHERE id=?", {sugar});
    try {
        // The salt between the sugar lines shows that they need not be adjacent to be added up: 3
        // + 3 = 6 against 5 on hand.
        complete_sale({line_for(sugar, 3), line_for(salt, 1), line_for(sugar, 3)}, cash(30000));
        FAIL() << "sold more than on hand over two lines";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Only 5 of Sugar 1kg left — another till may have just sold it.");
    }
    EXPECT_EQ(count_rows("sales"), 0);
    EXPECT_EQ(stock_of(sugar), 5);
    // Selling exactly what is left is allowed: 3 + 2 = 5 brings the stock to 0.
    complete_sale({line_for(sugar, 3), line_for(sugar, 2)}, cash(30000));
    EXPECT_EQ(stock_of(sugar), 0);
}

TEST_F(SaleTest, BadQuantitiesAreRefusedWithASentence) {
    auto p = add_product({.name = "Milk"});
    // NaN needs its own case because ordering comparisons with it are false, so a plain qty <= 0
    // check would let it through.
    for (double qty : {0.0, -2.0, std::nan("")}) {
        CartLine l = line_for(p, 1);
        l.qty = qty;
        EXPECT_THROW(complete_sale({l}, cash(1000)), UserError) << qty;
    }
    EXPECT_EQ(count_rows("sales"), 0);
}

TEST_F(SaleTest, AFailurePartWayLeavesNoHalfSale) {
    auto a = add_product({.name = "A", .stock = 10});
    auto b = add_product({.name = "B", .stock = 10});
    add_batch(a, 4, "L1");
    // The second line's sale_items row fails, as a full disk would.
    ex("CREATE TRIGGER boom BEFORE INSERT ON sale_items "
       "WHEN (SELECT COUNT(*) FROM sale_items) >= 1 BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    // A storage failure reaches the caller as DbError, whereas a refused sale is a UserError.
    EXPECT_THROW(complete_sale({line_for(a, 2), line_for(b, 1)}, cash(5000)), DbError);
    EXPECT_EQ(count_rows("sales"), 0);
    EXPECT_EQ(count_rows("sale_items"), 0);
    // Filtered by type because add_batch has already written a movement of its own.
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Sale'"), 0);
    // Opening stock of 10 plus the batch of 4, with nothing taken for the failed sale.
    EXPECT_EQ(stock_of(a), 14);
    EXPECT_EQ(q1("SELECT qty_remaining FROM product_batches")->real("qty_remaining"), 4);
}

// The 8 units take 2 from B1, 5 from the lot without a number and 1 from the undated B3. The line
// keeps the batch numbers in that order and the expiry of the first lot used.
TEST_F(SaleTest, LinesRecordTheLotsTheyCameFrom) {
    auto p = add_product({.name = "Amoxil", .stock = 0});
    add_batch(p, 2, "B1", "2026-08-01");
    add_batch(p, 5, "", "2026-09-01");
    add_batch(p, 5, "B3", std::nullopt);
    auto plain = add_product({.name = "Plain", .stock = 5});
    complete_sale({line_for(p, 8), line_for(plain, 1)}, cash(10000));
    auto items = q("SELECT batch_no, expiry_date FROM sale_items ORDER BY id");
    EXPECT_EQ(items[0].text("batch_no"), "B1; B3");  // empty batch numbers are left out
    EXPECT_EQ(items[0].text("expiry_date"), "2026-08-01");
    EXPECT_EQ(items[1].text("batch_no"), "");
    EXPECT_EQ(items[1].text("expiry_date"), "");
}

// The number after the date is padded to three digits but may outgrow them, so it has to be
// compared as a number. As text, S20260630-1000 sorts before S20260630-999, and the second sale
// would be given 1000 again.
TEST_F(SaleTest, ReferencesCountPerDayAndPassNineHundredNinetyNine) {
    auto soap = add_product({.name = "Bar soap", .price = 100, .stock = 10});
    auto sell = [&] { return complete_sale({line_for(soap, 1)}, cash(100)).ref; };
    // A file written before the day's count was kept: its last references are read once.
    ex("INSERT INTO sales(sale_ref) VALUES('S20260629-042')");
    // A voided sale still occupies its number, so the next one is 1000. The 042 of the day before
    // plays no part.
    ex("INSERT INTO sales(sale_ref, voided) VALUES('S20260630-999', 1)");
    ex("INSERT INTO sales(sale_ref) VALUES('s20260630-5000')");  // not this program's form
    EXPECT_EQ(sell(), "S20260630-1000");
    EXPECT_EQ(sell(), "S20260630-1001");
    // A sale refused for stock gives its number back.
    EXPECT_THROW(complete_sale({line_for(soap, 50)}, cash(5000)), UserError);
    EXPECT_EQ(sell(), "S20260630-1002");
    // Takes over from at_ while in scope, and the new date starts its own count at 001.
    clock::FixedClock next_day("2026-07-01T08:00:00");
    EXPECT_EQ(sell(), "S20260701-001");
}

// Four threads make 200 sales from two lots of 150, so the run has to cross from L1 into L2 while
// sales compete.
TEST_F(SaleTest, ConcurrentSalesNeverShareAReferenceOrALot) {
    auto p = add_product({.name = "Bread", .price = 100, .stock = 0});
    add_batch(p, 150, "L1", "2026-07-01");
    add_batch(p, 150, "L2", "2026-07-02");
    constexpr int kThreads = 4, kEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            // Each sale here must succeed, since an exception leaving a thread function ends the
            // whole program.
            for (int i = 0; i < kEach; ++i) complete_sale({line_for(p, 1)}, cash(100));
        });
    // Joined before anything is read, so the counts below are final and p, captured by reference,
    // outlives the threads.
    for (auto& th : threads) th.join();

    std::set<std::string> refs;
    for (const Row& r : q("SELECT sale_ref FROM sales")) refs.insert(r.text("sale_ref"));
    // Duplicates collapse in the set, so a size of 200 means that no two sales share a reference.
    EXPECT_EQ(refs.size(), static_cast<std::size_t>(kThreads * kEach));
    EXPECT_EQ(stock_of(p), 300 - kThreads * kEach);
    EXPECT_EQ(q1("SELECT SUM(qty_remaining) AS s FROM product_batches")->real("s"),
              300 - kThreads * kEach);
    // The 200 sold exceed L1's 150, so the lot that expires first must be empty and the remaining
    // 100 all lie in L2.
    EXPECT_EQ(q1("SELECT qty_remaining FROM product_batches WHERE batch_no='L1'")->real("qty_remaining"), 0);
}

}  // namespace
}  // namespace duvarin
