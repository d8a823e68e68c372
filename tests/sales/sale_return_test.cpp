/*
 * Checks returns against stored sales: what is paid back, how it is paid, where the goods go, and
 * who must approve. Tests sell through complete_sale, look the sale up to learn its line ids and
 * remaining quantities, then hand return_sale a request built from them. Afterwards they read the
 * store directly for returns, stock, lots, debts, store credit and the audit log. A found sale is
 * a snapshot, so it is looked up again after a return wherever the remaining figures matter.
 * Refusals are held to a stricter rule: the exact sentence, and the counts of the records a return
 * touches unchanged.
 */
#include "core/sales/sale_return.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "core/accounts/users.h"
#include "core/sales/debtors.h"
#include "core/sales/receipt.h"
#include "core/sales/sale.h"
#include "core/sales/stock.h"
#include "core/sales/store_credit.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class SaleReturnTest : public StoreTest {
protected:
    // Optional so that next_day can replace it. Declared before the products, which are therefore
    // added with the clock already fixed.
    std::optional<clock::FixedClock> at_{std::in_place, "2026-06-29T18:00:00"};
    std::int64_t sugar_ = add_product({.name = "Sugar 1kg", .price = 4000, .stock = 10, .cost = 3000, .vat = true});
    std::int64_t soap_ = add_product({.name = "Soap", .price = 2500, .stock = 10, .cost = 1500});
    // A service has no stock to give back, so its line can be returned without any movement of
    // goods.
    std::int64_t cut_ = add_product({.name = "Haircut", .price = 5000, .stock = 0, .kind = "Service"});

    SaleResult sell(const Cart& cart, SaleDetails d = {}) { return complete_sale(cart, d); }
    void next_day() { at_.emplace("2026-06-30T10:00:00"); }
    // On a missing sale this records a failure and hands back an empty sale, so the caller goes on
    // without reading an empty optional.
    ReturnableSale found(const std::string& ref) {
        auto s = find_sale_for_return(ref);
        EXPECT_TRUE(s) << ref;
        return s ? *s : ReturnableSale{};
    }
    // Gives the first line with that name. Id 0 after a failure is only a filler to let the test
    // go on.
    std::int64_t item_of(const ReturnableSale& s, const std::string& name) {
        for (const auto& l : s.lines)
            if (l.product_name == name) return l.sale_item_id;
        ADD_FAILURE() << name;
        return 0;
    }
    // A request that is complete as it stands, so each test changes only the field it is about.
    ReturnRequest request(const ReturnableSale& s, std::vector<ReturnLine> lines,
                          const std::string& refund_to = "Cash") {
        ReturnRequest r;
        r.sale_id = s.sale_id;
        r.lines = std::move(lines);
        r.reason = "Damaged";
        r.refund_to = refund_to;
        r.served_by = "amina";
        return r;
    }
    // What a refused return must leave as it was.
    std::string state() {
        // One string lets a single comparison cover all the counts; the bars keep neighbouring
        // numbers apart, so 1|12 is not mistaken for 11|2.
        return std::to_string(count_rows("returns")) + "|" + std::to_string(count_rows("return_items")) +
               "|" + std::to_string(stock_of(sugar_)) + "|" + std::to_string(stock_of(soap_)) + "|" +
               std::to_string(count_rows("stock_adjustments")) + "|" +
               std::to_string(count_rows("audit_log", "action='Return'")) + "|" +
               std::to_string(count_rows("debt_payments")) + "|" + std::to_string(count_rows("store_credit"));
    }
    // Only a UserError with this very sentence passes. An exception of another type is not caught
    // here and fails the test.
    void expect_refused(const std::function<void()>& fn, const std::string& sentence) {
        const std::string before = state();
        try {
            fn();
            ADD_FAILURE() << "no error, expected: " << sentence;
        } catch (const UserError& e) {
            EXPECT_EQ(e.what(), sentence);
        }
        // Compared even when no error came, so a request wrongly accepted also shows what it
        // changed.
        EXPECT_EQ(state(), before) << sentence;
    }
};

// The walk of the counter: yesterday's cash sale of three items, one comes back.
TEST_F(SaleReturnTest, OneOfThreeItemsOfYesterdaysCashSaleComesBack) {
    add_batch(soap_, 5, "SP-1", "2027-01-01");  // 15 on hand
    // One of each: 4,000 + 2,500 + 5,000 = 11,500, the total checked again after the return.
    SaleResult sale = sell({line_for(sugar_, 1), line_for(soap_, 1), line_for(cut_, 1)});
    next_day();
    // The reference is put together again unchanged, with blanks around it, to show that the
    // lookup drops them.
    ReturnableSale s = found("  " + sale.ref.substr(0, 1) + sale.ref.substr(1) + " ");
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[1].returnable(), 1);
    EXPECT_TRUE(s.lines[1].stocked);
    EXPECT_FALSE(s.lines[2].stocked);

    ReturnResult r = return_sale(request(s, {{item_of(s, "Soap"), 1, true}}));
    // Numbered by the day of the return, the 30th, though the sale was made on the 29th.
    EXPECT_EQ(r.ref, "R20260630-001");
    EXPECT_EQ(r.total, 2500);
    EXPECT_EQ(r.refund, 2500);
    EXPECT_EQ(r.debt_reduced, 0);
    EXPECT_EQ(r.refund_method, "Cash");
    EXPECT_EQ(stock_of(soap_), 15);
    // Five is the lot's full size, so after the sale and the return it is neither short nor
    // overfilled.
    EXPECT_EQ(q1("SELECT qty_remaining FROM product_batches WHERE batch_no='SP-1'")->real("qty_remaining"), 5);
    auto mv = q1("SELECT * FROM stock_adjustments WHERE adj_type='Return'");
    ASSERT_TRUE(mv);
    EXPECT_EQ(mv->real("qty"), 1);
    EXPECT_EQ(mv->text("adj_date"), "2026-06-30");
    EXPECT_EQ(mv->text("notes"), "Return R20260630-001 of " + sale.ref);
    auto ret = q1("SELECT * FROM returns");
    EXPECT_EQ(ret->text("return_date"), "2026-06-30");
    EXPECT_EQ(ret->text("sale_ref"), sale.ref);
    // The sale itself is not rewritten.
    auto stored = q1("SELECT total, status, voided FROM sales");
    EXPECT_EQ(stored->real("total"), 11500);
    EXPECT_EQ(stored->integer("voided"), 0);
    EXPECT_EQ(q1("SELECT details FROM audit_log WHERE action='Return'")->text("details"),
              "R20260630-001 of " + sale.ref + ": UGX 2,500 (Damaged), UGX 2,500 back by Cash");

    // What is left to give back, and a second try beyond it.
    s = found(sale.ref);
    EXPECT_EQ(s.lines[1].returned, 1);
    EXPECT_EQ(s.earlier_returns, std::vector<std::string>{"R20260630-001"});
    // With nothing left the sentence says all was returned; with something left, as for the sugar
    // below, it names the quantity that still can be.
    expect_refused([&] { return_sale(request(s, {{item_of(s, "Soap"), 1, true}})); },
                   "All of Soap on " + sale.ref + " was already returned.");
    expect_refused([&] { return_sale(request(s, {{item_of(s, "Sugar 1kg"), 2, true}})); },
                   "Only 1 of Sugar 1kg can still be returned on " + sale.ref + ".");

    // The return was stored under the user name before this user existed, so the note has to look
    // up the full name when it is written.
    add_user("amina", "amina-pass", "Amina N", "Cashier");
    std::string note = *credit_note_text("R20260630-001");
    EXPECT_NE(note.find("Cashier: Amina N"), std::string::npos) << note;
    for (const char* words : {"CREDIT NOTE", "Credit note: R20260630-001", "Reason: Damaged",
                              "Soap", "TOTAL RETURNED", "Refund (Cash)"})
        EXPECT_NE(note.find(words), std::string::npos) << words << "\n" << note;
    EXPECT_NE(note.find("For receipt: " + sale.ref + " (2026-06-29)"), std::string::npos) << note;
    std::size_t start = 0;
    // Goes through the note line by line, the last one included although no newline ends it. Width
    // is counted in printed columns, and none may pass the paper's 40.
    while (start < note.size()) {
        std::size_t nl = note.find('\n', start);
        std::string line = note.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        EXPECT_LE(layout::text_width(line), 40u) << line;
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    EXPECT_FALSE(credit_note_text("R20260630-999"));
}

// The order discount and the VAT are shared out as on the receipt, and a line given back
// in parts gives back to the cent what it would at once.
TEST_F(SaleReturnTest, DiscountAndVatAreSharedAsOnTheReceipt) {
    SaleDetails d;
    // A discount of 500 on 10,500 leaves 10,000 to pay, so each line gives back 10,000 / 10,500 of
    // its price.
    d.order_disc = 500;
    d.paid = 11000;
    SaleResult sale = sell({line_for(sugar_, 2), line_for(soap_, 1)}, d);  // 8,000 VAT + 2,500, less 500
    ASSERT_DOUBLE_EQ(sale.total, 10000);
    ReturnableSale s = found(sale.ref);
    // 4,000 x 10,000 / 10,500 = 3,809.5238. The unit figure is kept unrounded; the return's own
    // total is rounded to the cent.
    EXPECT_NEAR(s.lines[0].refund_each, 4000 * 10000.0 / 10500, 1e-9);

    ReturnResult one = return_sale(request(s, {{item_of(s, "Sugar 1kg"), 1, true}}));
    EXPECT_DOUBLE_EQ(one.total, 3809.52);
    EXPECT_DOUBLE_EQ(one.vat, 610.17);  // half the sale's VAT of 1,220.34
    s = found(sale.ref);
    // The first return gave 3,809.52, so this one must give 6,190.48 to reach 10,000. Rounding may
    // not lose or add a cent between the two.
    ReturnResult rest = return_sale(request(s, {{item_of(s, "Sugar 1kg"), 1, true},
                                                {item_of(s, "Soap"), 1, true}}));
    EXPECT_NEAR(one.total + rest.total, 10000, 1e-6);
    EXPECT_NEAR(one.vat + rest.vat, 1220.34, 1e-6);
    // Each return stores its share before the discount and the discount apart; over both they add
    // up to the sale's 10,500 and 500.
    auto sums = q1("SELECT TOTAL(subtotal) AS g, TOTAL(discount) AS d FROM returns");
    EXPECT_NEAR(sums->real("g"), 10500, 1e-6);
    EXPECT_NEAR(sums->real("d"), 500, 1e-6);
}

TEST_F(SaleReturnTest, RefusalsSayWhyAndChangeNothing) {
    SaleResult sale = sell({line_for(sugar_, 2), line_for(soap_, 1)});
    SaleResult voided = sell({line_for(soap_, 1)});
    // Both sales are looked up before the void, since the void needs the sale's id. The first case
    // below looks the voided one up again, and it must still be found.
    ReturnableSale s = found(sale.ref), v = found(voided.ref);
    void_sale(v.sale_id, "wrong", manager_approval("boss"));
    ReturnableSale other = found(sell({line_for(soap_, 1)}).ref);
    add_user("tom", "tom-pass-1", "", "Cashier");
    // One sugar at 4,000 stays under this limit, so the cases returning a single sugar are refused
    // for their own reason and not for want of approval.
    save_return_limit("5,000", manager_approval("boss"), "owner");
    const auto sugar = item_of(s, "Sugar 1kg");

    struct Case {
        // make builds the request when the case runs, so each case starts from a fresh copy.
        const char* name;
        std::function<ReturnRequest()> make;
        std::string sentence;
    };
    // Quantities are judged before the limit: three sugars would be 12,000, yet the refusal speaks
    // of the quantity. The same line given twice is added up, so 1 + 1.5 = 2.5 is beyond the 2
    // sold.
    const std::vector<Case> cases = {
        {"a voided sale", [&] { return request(found(voided.ref), {{item_of(v, "Soap"), 1, true}}); },
         "Sale " + voided.ref + " was voided: nothing on it can be returned."},
        {"an unknown sale", [&] { auto r = request(s, {{sugar, 1, true}}); r.sale_id = 999; return r; },
         "Sale not found."},
        {"more than was sold", [&] { return request(s, {{sugar, 3, true}}); },
         "Only 2 of Sugar 1kg can still be returned on " + sale.ref + "."},
        {"the same line twice beyond it", [&] { return request(s, {{sugar, 1, true}, {sugar, 1.5, true}}); },
         "Only 2 of Sugar 1kg can still be returned on " + sale.ref + "."},
        {"a line of another sale", [&] { return request(s, {{other.lines[0].sale_item_id, 1, true}}); },
         "That line is not on sale " + sale.ref + "."},
        {"nothing chosen", [&] { return request(s, {{sugar, 0, true}}); },
         "Choose the quantity of at least one line to return."},
        {"a negative quantity", [&] { return request(s, {{sugar, -1, true}}); },
         "The quantity of Sugar 1kg to return must be above zero."},
        {"no reason", [&] { auto r = request(s, {{sugar, 1, true}}); r.reason = ""; return r; },
         "Choose a reason for the return."},
        {"other without a note", [&] { auto r = request(s, {{sugar, 1, true}}); r.reason = "Other"; return r; },
         "Say in the note why the goods came back."},
        {"an unknown refund", [&] { return request(s, {{sugar, 1, true}}, "Gold"); },
         "Choose how the money goes back: Cash, Original method or Store credit."},
        {"store credit for a walk-in", [&] { return request(s, {{sugar, 1, true}}, "Store credit"); },
         "Store credit is kept on a customer's name, and sale " + sale.ref + " names none: give the money back instead."},
        {"above the limit without approval", [&] { return request(s, {{sugar, 2, true}}); },
         "A refund of UGX 8,000 needs a manager's approval."},
        {"above the limit with a cashier's approval",
         [&] { auto r = request(s, {{sugar, 2, true}}); r.approval = {"tom", "tom-pass-1"}; return r; },
         NOT_A_MANAGER},
    };
    // The cases can share one sale because each refusal leaves it untouched; a return that slipped
    // through would upset the cases after it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_refused([&] { return_sale(c.make()); }, c.sentence);
    }
    // At the limit no one is asked; above it a manager's password lets it through.
    EXPECT_EQ(return_sale(request(s, {{sugar, 1, true}})).total, 4000);
    // 2,500 + 4,000 = 6,500 is above the 5,000 limit, so the approval is needed. Together with the
    // sugar just returned, this gives back the whole sale.
    auto r = request(found(sale.ref), {{item_of(s, "Soap"), 1, true}, {sugar, 1, true}});
    r.approval = manager_approval("boss");
    EXPECT_EQ(return_sale(r).total, 6500);
    // The newest row is wanted: the return before it needed no approval and is in the same table.
    EXPECT_EQ(q1("SELECT approved_by FROM audit_log WHERE action='Return' ORDER BY id DESC")->text("approved_by"), "boss");
    EXPECT_EQ(q1("SELECT approved_by FROM returns ORDER BY id DESC")->text("approved_by"), "boss");
    // A sale with goods already back cannot also be voided (they would come back twice).
    EXPECT_THROW(void_sale(s.sale_id, "x", manager_approval("boss")), UserError);
    // 10 less 2 sold, plus 1 and 1 returned. A void that went through would have put two more on
    // the shelf.
    EXPECT_EQ(stock_of(sugar_), 10);
}

// A credit sale's refund lowers the debt first; the rest goes back (here as store credit).
TEST_F(SaleReturnTest, OnACreditSaleTheDebtGoesFirst) {
    SaleDetails d;
    d.method = "Credit / Account";
    d.paid = 5000;
    d.customer_name = "Okello";
    SaleResult sale = sell({line_for(sugar_, 3), line_for(soap_, 1)}, d);  // 14,500, owes 9,500
    ReturnableSale s = found(sale.ref);
    EXPECT_EQ(s.owed, 9500);

    // The soap's 2,500 is less than the 9,500 owed, so all of it lowers the debt and no money goes
    // back, although cash was asked for.
    ReturnResult small = return_sale(request(s, {{item_of(s, "Soap"), 1, true}}, "Cash"));
    EXPECT_EQ(small.debt_reduced, 2500);
    EXPECT_EQ(small.refund, 0);
    EXPECT_EQ(list_debtors().at(0).owed, 7000);

    s = found(sale.ref);
    // Three sugars are worth 12,000: 7,000 clears the debt and the other 5,000 becomes store
    // credit. The false marks the goods as not fit for the shelf.
    ReturnResult big = return_sale(request(s, {{item_of(s, "Sugar 1kg"), 3, false}}, "Store credit"));
    EXPECT_EQ(big.debt_reduced, 7000);
    EXPECT_EQ(big.refund, 5000);
    EXPECT_EQ(big.refund_method, "Store credit");
    EXPECT_TRUE(list_debtors().empty());
    // Once the debt is gone the sale no longer counts as open credit, even though it was cleared
    // by goods and not by money.
    EXPECT_EQ(q1("SELECT status FROM sales")->text("status"), "Completed");
    // The credit is found whatever the capitals and the blanks around the name, so a name typed
    // differently reaches the same balance.
    EXPECT_EQ(store_credit_balance(" okello "), 5000);
    // Both returns are entered as payments on the debt, 2,500 and 7,000, under their own method so
    // they can be told from money received.
    EXPECT_EQ(count_rows("debt_payments", "method='Return'"), 2);
    // Written off: not back on the shelf, no movement, marked on the line and the note.
    EXPECT_EQ(stock_of(sugar_), 7);
    // The one movement is the soap's; the written-off sugar leaves none.
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Return'"), 1);
    EXPECT_EQ(count_rows("return_items", "restocked=0"), 1);
    // The credit pays for a later sale to the same name, never beyond what is left.
    SaleDetails spend;
    spend.method = "Store credit";
    spend.customer_name = "OKELLO";
    spend.paid = 4000;
    SaleResult bought = sell({line_for(sugar_, 1)}, spend);
    // 5,000 less the 4,000 sale.
    EXPECT_EQ(store_credit_balance("Okello"), 1000);
    // Only 1,000 is left for a sale of 4,000. The sale is refused whole instead of using up the
    // rest.
    expect_refused([&] { sell({line_for(sugar_, 1)}, spend); },
                   "OKELLO has UGX 1,000 of store credit; this sale is UGX 4,000.");
    spend.customer_name = "Walk-in";
    expect_refused([&] { sell({line_for(soap_, 1)}, spend); },
                   "Store credit is kept on a customer's name: type the customer's name first.");
    // Its own return by "Original method" goes back on the credit.
    ReturnableSale paid_by_credit = found(bought.ref);
    EXPECT_EQ(return_sale(request(paid_by_credit, {{paid_by_credit.lines[0].sale_item_id, 1, true}},
                                  "Original method")).refund_method, "Store credit");
    // 1,000 left plus the 4,000 returned. The customer gets credit back for credit, not cash.
    EXPECT_EQ(store_credit_balance("okello"), 5000);

    // The second argument asks for the reprint mark.
    std::string note = *credit_note_text(big.ref, true);
    EXPECT_NE(note.find("** REPRINT **"), std::string::npos);
    EXPECT_NE(note.find("Written off: Sugar 1kg"), std::string::npos) << note;
    EXPECT_NE(note.find("Off the balance owed"), std::string::npos) << note;
    EXPECT_NE(note.find("Refund (Store credit)"), std::string::npos) << note;
}

// Goods go back into the lots they were taken from, the last taken first, and a line
// given back in two returns never gives a lot more than it took.
TEST_F(SaleReturnTest, GoodsGoBackToTheirOwnLots) {
    // Starts with no stock of its own, so the 16 units on hand all belong to the three lots below.
    auto amox = add_product({.name = "Amoxicillin", .price = 500, .stock = 0});
    add_batch(amox, 3, "A", "2026-08-01");
    add_batch(amox, 4, "B", "2026-12-01");
    add_batch(amox, 9, "C", "2027-06-01");
    SaleResult sale = sell({line_for(amox, 5)});  // 3 from A, 2 from B
    auto left = [&](const char* b) {
        return q1("SELECT qty_remaining FROM product_batches WHERE batch_no=?", {b})->real("qty_remaining");
    };
    ReturnableSale s = found(sale.ref);
    // Two go back to B, the last lot taken from, filling it to 4; the third goes to A, which then
    // holds 1. The return line lists the lots in that order.
    return_sale(request(s, {{s.lines[0].sale_item_id, 3, true}}, "Original method"));
    EXPECT_EQ(left("B"), 4);
    EXPECT_EQ(left("A"), 1);
    EXPECT_EQ(q1("SELECT batch_no FROM return_items")->text("batch_no"), "B; A");
    s = found(sale.ref);
    // B has already had its two back, so both of these go to A: 1 + 2 = 3. C was never sold from
    // and stays at 9.
    return_sale(request(s, {{s.lines[0].sale_item_id, 2, true}}));
    EXPECT_EQ(left("A"), 3);
    EXPECT_EQ(left("B"), 4);
    EXPECT_EQ(left("C"), 9);
    EXPECT_EQ(stock_of(amox), 16);
    // The next sale takes the earliest expiry again.
    EXPECT_EQ(deduct_stock(amox, 1).at(0).batch_no, "A");
}

TEST_F(SaleReturnTest, OriginalMethodFollowsTheSale) {
    // A split payment has no single method to go back to, so it is refunded in cash; the others
    // return the way they were paid.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Mobile Money", "Mobile Money"}, {"Card", "Card"}, {"Bank Transfer", "Bank Transfer"},
        {"Cash", "Cash"}, {"Split", "Cash"}};
    for (const auto& [sold_by, refunded_by] : cases) {
        SaleDetails d;
        d.method = sold_by;
        d.paid = 2500;
        // Each round sells one soap and takes it back, so the stock is the same for the next one.
        ReturnableSale s = found(sell({line_for(soap_, 1)}, d).ref);
        EXPECT_EQ(return_sale(request(s, {{s.lines[0].sale_item_id, 1, true}}, "Original method")).refund_method,
                  refunded_by) << sold_by;
    }
}

// Four threads use the same snapshot, taken when both units were still returnable. Only a check
// made again as the return is stored can stop the later ones, so the request's own view of the
// sale must not be relied on.
TEST_F(SaleReturnTest, TwoTillsReturningTheSameLineGiveItBackOnce) {
    SaleResult sale = sell({line_for(soap_, 2)});
    ReturnableSale s = found(sale.ref);
    // Atomic because several threads may add to it. A refusal is expected and ignored; any other
    // exception would leave its thread and end the program.
    std::atomic<int> ok{0};
    std::vector<std::thread> ts;
    for (int i = 0; i < 4; ++i)
        ts.emplace_back([&] {
            try {
                return_sale(request(s, {{s.lines[0].sale_item_id, 2, true}}));
                ++ok;
            } catch (const UserError&) {
            }
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(ok, 1);
    // 10 less 2 sold plus 2 returned once; a second return getting through would show as 12.
    EXPECT_EQ(stock_of(soap_), 10);
    EXPECT_EQ(count_rows("returns"), 1);
}

TEST_F(SaleReturnTest, TheLimitIsSavedOnlyWithAManagersApproval) {
    // With no limit saved the result is empty, which is not the same as a limit of zero.
    EXPECT_FALSE(return_limit());
    // The approval is checked before the setting is written, so a failed try leaves the limit
    // unset.
    EXPECT_THROW(save_return_limit("1,000", {"nobody", "x"}), UserError);
    EXPECT_FALSE(return_limit());
    save_return_limit("1,000", manager_approval("boss"), "owner");
    EXPECT_EQ(return_limit(), std::optional<double>(1000));
    // Only amounts above the limit need approval: 1,000.5 does, exactly 1,000 does not.
    EXPECT_TRUE(return_needs_approval(1000.5));
    EXPECT_FALSE(return_needs_approval(1000));
    // The log keeps the old value beside the new one, with "none" standing for no limit.
    EXPECT_EQ(q1("SELECT details FROM audit_log WHERE action='Setting changed'")->text("details"),
              "refund approval above: none -> UGX 1,000");
}

}  // namespace
}  // namespace duvarin
