/*
 * Checks what happens to a sale after the till: it is voided under a manager's approval, or its
 * unpaid part is followed as a debt until cleared. A void sets a flag on the sale, returns the
 * stock and writes an audit row; a debt payment raises the paid amount and completes the sale once
 * nothing is owed. Both end in a state that refuses a repeat, and the threaded tests check that
 * this holds when several tills act at once. The fixture supplies a fixed time, credit sales and a
 * check of the exact refusal sentence.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/accounts/users.h"
#include "core/sales/debtors.h"
#include "core/sales/sale.h"
#include "core/sales/tabs.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class VoidDebtTest : public StoreTest {
protected:
    clock::FixedClock at_{"2026-06-30T10:00:00"};
    // SaleResult carries the printed reference, while voids and payments take the row id, so the
    // id is looked up here. The sale must exist, since the row is used without a check.
    std::int64_t sale_id(const SaleResult& r) {
        return q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id");
    }
    // Sells a single item priced at the wanted total, so total minus paid is the debt. The counter
    // gives each call a product name of its own, and a stock of 1 is just enough for that one
    // sale.
    SaleResult credit_sale(double total, double paid, const std::string& customer = "Okello") {
        auto p = add_product({.name = "Goods " + std::to_string(++n_), .price = total, .stock = 1});
        SaleDetails d;
        d.method = "Credit / Account";
        d.paid = paid;
        d.customer_name = customer;
        return complete_sale({line_for(p, 1)}, d);
    }
    // Passes only if fn throws a UserError with exactly this sentence. Another exception type is
    // not caught here and ends the test as a failure.
    void expect_error(const std::function<void()>& fn, const char* sentence) {
        try {
            fn();
            ADD_FAILURE() << "no error, expected: " << sentence;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), sentence);
        }
    }
    int n_ = 0;
};

TEST_F(VoidDebtTest, VoidReturnsStockMarksAndAudits) {
    auto sugar = add_product({.name = "Sugar", .price = 4000, .stock = 10});
    auto soap = add_product({.name = "Soap", .price = 2000, .stock = 10});
    auto cut = add_product({.name = "Cut", .price = 5000, .stock = 0, .kind = "Service"});
    // 2 x 4000 + 2000 + 5000 gives the 15000 expected below. The haircut is a service with no
    // stock, so the void writes two return rows for three lines.
    SaleResult r = complete_sale({line_for(sugar, 2), line_for(soap, 1), line_for(cut, 1)}, {});
    EXPECT_TRUE(void_sale(sale_id(r), "wrong item", duvarin::testing::manager_approval("Mary K")));

    EXPECT_EQ(stock_of(sugar), 10);
    EXPECT_EQ(stock_of(soap), 10);
    EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Void return' AND notes='Void of " + r.ref + "'"), 2);
    auto sale = q1("SELECT * FROM sales");
    EXPECT_EQ(sale->integer("voided"), 1);
    // The status and total stay as they were sold; the voided column alone marks the sale as
    // undone, so a sum over sales has to look at that flag.
    EXPECT_EQ(sale->text("status"), "Completed");
    EXPECT_EQ(sale->real("total"), 15000);
    EXPECT_EQ(sale->text("voided_by"), "Mary K");
    EXPECT_EQ(sale->text("voided_at"), "2026-06-30T10:00:00");
    auto audit = q1("SELECT * FROM audit_log WHERE action='Void sale'");
    EXPECT_EQ(audit->text("username"), "Mary K");
    EXPECT_EQ(audit->text("details"), r.ref + " UGX 15,000 (wrong item)");

    expect_error([&] { void_sale(sale_id(r), "again", duvarin::testing::manager_approval("Mary K")); }, "This sale is already voided.");
    expect_error([&] { void_sale(4242, "x", duvarin::testing::manager_approval("Mary K")); }, "Sale not found.");
    // Had the refused second void put the goods back again, this would read 12.
    EXPECT_EQ(stock_of(sugar), 10);
    EXPECT_EQ(count_rows("audit_log", "action='Void sale'"), 1);
}

// The void checks its approval itself: no approval, a wrong password, a cashier's own
// right password, a deactivated or locked manager are refused and nothing is written
// (but the count of a wrong try); a manager's right password voids, under the full name.
TEST_F(VoidDebtTest, TheApprovalIsCheckedByTheVoidItself) {
    add_user("grace", "grace-pass", "Grace Akello", "Manager");
    add_user("tom", "tom-pass-1", "", "Cashier");
    add_user("old", "old-pass-1", "", "Manager");
    ex("UPDATE users SET active = 0 WHERE username = 'old'");
    add_user("kim", "kim-pass-1", "", "Manager");
    // Five wrong tries lock kim, so her right password is refused below, with the locked sentence
    // instead of the general one.
    for (int i = 0; i < 5; ++i) verify_login("kim", "guess");
    auto sugar = add_product({.name = "Sugar", .price = 4000, .stock = 10});
    SaleResult r = complete_sale({line_for(sugar, 4)}, {});
    // Folds all that a void changes into one string: flag, approver, stock and audit count. A
    // refused attempt can then be compared in one step. Before any void it reads "0||6.000000|0",
    // as 4 of the 10 have been sold.
    auto state = [&] {
        auto row = q1("SELECT voided, COALESCE(voided_by, '') AS by FROM sales WHERE id=?",
                      {sale_id(r)});
        return std::to_string(row->integer("voided")) + "|" + row->text("by") + "|" +
               std::to_string(stock_of(sugar)) + "|" +
               std::to_string(count_rows("audit_log", "action = 'Void sale'"));
    };
    const std::string before = state();
    struct Case {
        const char* name;
        Approval approval;
        const char* refusal;
    };
    const char* locked =
        "kim is locked after 5 wrong tries. Try again in 5 min, or ask an Admin to unlock it "
        "under Users.";
    const std::vector<Case> refused = {
        {"no approval", {"", ""}, NOT_A_MANAGER},
        {"wrong password", {"grace", "guess"}, NOT_A_MANAGER},
        {"a cashier approving", {"tom", "tom-pass-1"}, NOT_A_MANAGER},
        {"a deactivated manager", {"old", "old-pass-1"}, NOT_A_MANAGER},
        {"a locked manager", {"kim", "kim-pass-1"}, locked},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        expect_error([&] { void_sale(sale_id(r), "wrong item", c.approval); }, c.refusal);
        EXPECT_EQ(state(), before);
    }
    // One of the refused cases used grace's name with a wrong password, so her count is 1; five
    // would have locked her out of the approval that follows.
    EXPECT_EQ(q1("SELECT failures FROM sign_in_failures WHERE username='grace'")->integer("failures"), 1);
    EXPECT_TRUE(void_sale(sale_id(r), "wrong item", {"grace", "grace-pass"}));
    // The 4 sold are back on top of the 6 left. The six decimals come from std::to_string on a
    // double.
    EXPECT_EQ(state(), "1|Grace Akello|10.000000|1");
}

TEST_F(VoidDebtTest, ConcurrentVoidsReturnStockOnce) {
    auto sugar = add_product({.name = "Sugar", .price = 4000, .stock = 10});
    SaleResult r = complete_sale({line_for(sugar, 4)}, {});
    std::atomic<int> ok{0}, refused{0};
    // Made once before the threads start and only read by them, so that they compete over the void
    // and not over preparing the approval.
    const Approval manager = duvarin::testing::manager_approval("M");
    std::vector<std::thread> ts;
    for (int i = 0; i < 4; ++i)
        ts.emplace_back([&] {
            try {
                void_sale(sale_id(r), "dup", manager);
                ++ok;
            } catch (const UserError&) {
                ++refused;
            }
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(refused, 3);
    // 6 left plus the 4 returned once; a second return would give 14. The check of the voided flag
    // and the stock return therefore have to act as one step across connections.
    EXPECT_EQ(stock_of(sugar), 10);
}

TEST_F(VoidDebtTest, VoidingARoomFolioChangesNoStock) {
    auto room = add_room("12", "Double", 80000);
    auto tab = check_in(room, "Guest", 1);
    SaleResult r = settle_tab(tab, {.method = "Cash", .paid = 80000});
    EXPECT_TRUE(void_sale(sale_id(r), "test", duvarin::testing::manager_approval("M")));
    // The folio line names a night and no product, so there is nothing to put back and no
    // adjustment row appears.
    EXPECT_EQ(count_rows("stock_adjustments"), 0);
}

TEST_F(VoidDebtTest, DebtorsBookFromSaleToClearance) {
    // 14600 less the 5000 paid now leaves 9600 owed, the limit for the payments below.
    SaleResult r = credit_sale(14600, 5000);
    credit_sale(3000, 3000);  // paid in full at the till: never a debtor
    auto list = list_debtors();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].sale_ref, r.ref);
    EXPECT_EQ(list[0].paid, 5000);
    EXPECT_EQ(list[0].owed, 9600);
    EXPECT_EQ(debtors_total().total, 9600);
    EXPECT_EQ(debtors_total().count, 1);

    // An overpayment is refused whole, not cut down to the 9600 owed.
    expect_error([&] { record_debt_payment(sale_id(r), 9700, "Cash", "tom"); }, "They only owe UGX 9,600.");
    expect_error([&] { record_debt_payment(sale_id(r), 0); }, "Enter an amount above zero.");
    // Text that is not a number gets the same refusal as zero.
    expect_error([&] { record_debt_payment(sale_id(r), "abc"); }, "Enter an amount above zero.");
    EXPECT_EQ(count_rows("debt_payments"), 0);

    // The return value is what remains after the payment: 9600 - 4000 = 5600. The sale stays on
    // "Credit" until that reaches 0.
    EXPECT_DOUBLE_EQ(record_debt_payment(sale_id(r), 4000, "Cash", "tom"), 5600);
    EXPECT_EQ(q1("SELECT status FROM sales WHERE id=?", {sale_id(r)})->text("status"), "Credit");
    // The amount may also arrive as text; this one clears the debt exactly and turns the status to
    // "Completed".
    EXPECT_DOUBLE_EQ(record_debt_payment(sale_id(r), "5600", "Mobile Money", "tom"), 0);
    EXPECT_EQ(q1("SELECT status FROM sales WHERE id=?", {sale_id(r)})->text("status"), "Completed");
    EXPECT_TRUE(list_debtors().empty());
    EXPECT_EQ(debtors_total().count, 0);

    Rows audit = q("SELECT details FROM audit_log WHERE action='Debt payment' ORDER BY id");
    EXPECT_EQ(audit[0].text("details"), "Okello paid UGX 4,000 on " + r.ref);
    EXPECT_EQ(audit[1].text("details"), "Okello paid UGX 5,600 on " + r.ref + " (CLEARED)");
    // Two payments exist, but asking for 1 returns only the latest.
    Rows hist = debt_payment_history(1);
    ASSERT_EQ(hist.size(), 1u);
    EXPECT_EQ(hist[0].real("amount"), 5600);
    EXPECT_EQ(hist[0].text("method"), "Mobile Money");
    EXPECT_EQ(hist[0].text("pay_date"), "2026-06-30");

    expect_error([&] { record_debt_payment(sale_id(r), 1); }, "That sale is not an open debt.");
}

TEST_F(VoidDebtTest, VoidedDebtLeavesTheBookAndTakesNoPayment) {
    SaleResult r = credit_sale(14600, 5000);
    // The 9600 still owed disappears from both the list and the total, and a later payment is
    // refused with the sentence used for a cleared debt.
    void_sale(sale_id(r), "cancelled", duvarin::testing::manager_approval("M"));
    EXPECT_TRUE(list_debtors().empty());
    EXPECT_EQ(debtors_total().total, 0);
    expect_error([&] { record_debt_payment(sale_id(r), 100); }, "That sale is not an open debt.");
}

TEST_F(VoidDebtTest, TwoTillsPayingTheSameDebtCannotOverpay) {
    SaleResult r = credit_sale(10000, 0);
    std::atomic<int> ok{0};
    std::vector<std::thread> ts;
    // Each payment of 6000 fits the 10000 owed when taken alone, but after one only 4000 is left.
    // If the amount owed were read before another till's write and trusted afterwards, two could
    // pass and 12000 would be recorded.
    for (int i = 0; i < 4; ++i)
        ts.emplace_back([&] {
            try {
                record_debt_payment(sale_id(r), 6000);
                ++ok;
            } catch (const UserError&) {
            }
        });
    for (auto& t : ts) t.join();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(q1("SELECT paid_amount FROM sales")->real("paid_amount"), 6000);
}

TEST_F(VoidDebtTest, DebtorsListNewestFirst) {
    credit_sale(100, 0, "A");
    {
        // The later date applies within this block; afterwards the fixture's time holds again, so
        // C is sold at the same moment as A.
        clock::FixedClock later("2026-07-01T10:00:00");
        credit_sale(100, 0, "B");
    }
    credit_sale(100, 0, "C");
    auto list = list_debtors();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].customer_name, "B");
    // A and C share a time, and the one entered later comes first.
    EXPECT_EQ(list[1].customer_name, "C");
    EXPECT_EQ(list[2].customer_name, "A");
}

}  // namespace
}  // namespace duvarin
