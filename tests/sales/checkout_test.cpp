/*
 * Checks the whole checkout as one step: the sale, the closing of a table or room, the rule on
 * debts and the approval of discounts. Each test builds a CheckoutRequest, runs complete_checkout,
 * and reads the tables to see what was written. Refusals get as much attention as sales: the
 * database is captured before and after, so a sale that fails halfway and leaves a trace is
 * caught. Stock starts at 10 sodas, and the counts at the end of a test rest on the sales made
 * earlier in it.
 */
#include "core/sales/checkout.h"

#include <gtest/gtest.h>

#include "tests/maintenance/maintenance_helpers.h"
#include "core/accounts/users.h"
#include "core/sales/tabs.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class CheckoutTest : public StoreTest {
  protected:
    // Declared before the product because members are built in that order, so the clock is already
    // fixed when the soda is added. The date also shows in the sale reference.
    clock::FixedClock at_{"2026-06-30T14:05:00"};
    std::int64_t soda_ = add_product({.name = "Soda", .price = 1500, .stock = 10});

    // Leaves the tab, the discount and the approval unset, for the tests to fill in. The seller
    // appears twice: served_by holds the name shown on the sale, and cashier_username the login
    // that the discount check goes by.
    static CheckoutRequest request(Cart cart, const std::string& method, double paid,
                                   const std::string& customer = "Walk-in") {
        CheckoutRequest r;
        r.cart = std::move(cart);
        r.details.method = method;
        r.details.paid = paid;
        r.details.customer_name = customer;
        r.details.served_by = "Amina N";
        r.cashier_username = "amina";
        return r;
    }

    // Runs the request expecting a refusal with exactly this sentence and no change at all.
    static void expect_refused(const CheckoutRequest& r, const char* sentence) {
        // Taken before the try block, so that whatever the refused call wrote shows up in the
        // comparison at the end.
        std::string before = database_content();
        try {
            complete_checkout(r);
            // Records the failure and goes on, so the comparison below still runs and shows what
            // the sale changed.
            ADD_FAILURE() << "not refused";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), sentence);
        }
        EXPECT_EQ(database_content(), before);
    }
};

TEST_F(CheckoutTest, SettlingARoomFolioSellsTheCartClosesTheFolioAndLeavesTheRoomToClean) {
    auto room = add_room("12", "Double", 80000);
    auto tab = check_in(room, "Test Guest", 2, "Joy");
    // The folio already holds the room charge, two nights at 80000, so the cart starts from its
    // lines.
    Cart cart = get_tab(tab)->items;
    cart.push_back(line_for(soda_, 2));  // the guest's drinks, added at the till

    CheckoutRequest r = request(cart, "Cash", 200000, "Test Guest");
    r.details.staff = "Joy";
    r.tab_id = tab;
    SaleResult res = complete_checkout(r);

    EXPECT_EQ(res.ref, "S20260630-001");
    // 2 x 80000 for the room and 2 x 1500 for the drinks make 163000, which leaves 37000 of the
    // 200000 paid.
    EXPECT_DOUBLE_EQ(res.total, 163000);
    EXPECT_DOUBLE_EQ(res.change, 37000);
    // Settling removes the tab, so looking it up finds nothing.
    EXPECT_FALSE(get_tab(tab));
    EXPECT_EQ(get_room(room)->text("status"), "Needs cleaning");
    auto sale = q1("SELECT * FROM sales");
    EXPECT_EQ(sale->text("customer_name"), "Test Guest");
    EXPECT_EQ(sale->text("staff"), "Joy");
    EXPECT_EQ(sale->text("served_by"), "Amina N");
    EXPECT_EQ(count_rows("sale_items"), 2);
    EXPECT_EQ(stock_of(soda_), 8);
    // No discount was given, so no approval may be logged.
    EXPECT_EQ(count_rows("audit_log", "action='Approved discount'"), 0);
}

TEST_F(CheckoutTest, ATabSettledOnAnotherTillIsRefusedAndNothingIsSold) {
    auto tab = open_tab("Table 4", {line_for(soda_, 2)}, "Table", "Joy");
    // Plays the other till, which sells the two sodas and closes the tab, while this one still
    // holds the old tab id.
    settle_tab(tab, {.method = "Cash", .paid = 3000, .served_by = "other till"});
    ASSERT_EQ(stock_of(soda_), 8);

    // The cart has grown since the tab was opened, and the whole of it is refused, the added soda
    // included.
    CheckoutRequest r = request({line_for(soda_, 2), line_for(soda_, 1)}, "Cash", 5000);
    r.tab_id = tab;
    expect_refused(r,
                   "This table or room was already settled or closed on another till. "
                   "Nothing was sold.");
    // The one sale is the other till's.
    EXPECT_EQ(count_rows("sales"), 1);
    EXPECT_EQ(stock_of(soda_), 8);
}

TEST_F(CheckoutTest, ADebtNeedsTheCustomersName) {
    const Cart cart = {line_for(soda_, 4)};  // 6,000
    // An empty name and the walk-in label both count as nobody, whatever the case or the blanks
    // around it. Paying 1000 of 6000 would leave a debt with no one to ask for it.
    for (const char* nobody : {"", "Walk-in", "  walk-in ", "WALK-IN"}) {
        SCOPED_TRACE(std::string("customer '") + nobody + "'");
        expect_refused(request(cart, "Credit / Account", 1000, nobody),
                       "A debt needs the customer's name: type who owes the balance under "
                       "Customer, or take the full amount now.");
    }

    // Paid in full on account leaves no debt, so nobody needs naming.
    complete_checkout(request(cart, "Credit / Account", 6000, "Walk-in"));
    // The same part payment with a real name goes through and leaves 6000 - 1000 = 5000 owing.
    SaleResult owed = complete_checkout(request(cart, "Credit / Account", 1000, "Okello"));
    EXPECT_DOUBLE_EQ(owed.balance, 5000);
    auto sale = q1("SELECT * FROM sales WHERE sale_ref=?", {owed.ref});
    EXPECT_EQ(sale->text("status"), "Credit");
    EXPECT_EQ(sale->text("customer_name"), "Okello");
    // Two sales of 4 from 10; the refused attempts took nothing.
    EXPECT_EQ(stock_of(soda_), 2);
}

TEST_F(CheckoutTest, ACashiersDiscountNeedsAManagersSecretCheckedWithTheSale) {
    add_user("amina", "cashier-pw", "Amina N", "Cashier");
    // The name and password of a manager, used below for the approvals that should be accepted.
    const Approval boss = manager_approval("boss");
    CheckoutRequest r = request({line_for(soda_, 2)}, "Cash", 3000);
    r.details.order_disc = 500;

    // The third case has a correct password but belongs to a cashier, so the role is checked as
    // well as the sign-in. All four give the same sentence, which does not tell which part was
    // wrong.
    struct Case {
        const char* what;
        Approval approval;
    } refused[] = {
        {"no approval", {}},
        {"a wrong password", {"boss", "guess"}},
        {"the cashier approving herself", {"amina", "cashier-pw"}},
        {"a name alone", {"boss", ""}},
    };
    // Refused, and nothing written but the count toward a lock.
    auto refused_with = [](const CheckoutRequest& tried, const char* sentence) {
        // Differs from expect_refused in what it compares: a wrong password is counted, so a
        // comparison of the full content would fail here.
        const TableSnapshot before = snapshot_all_but_sign_in_failures();
        try {
            complete_checkout(tried);
            ADD_FAILURE() << "not refused";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), sentence);
        }
        EXPECT_EQ(snapshot_all_but_sign_in_failures(), before);
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one approval does not carry over to the next.
        CheckoutRequest tried = r;
        tried.approval = c.approval;
        refused_with(tried, NOT_A_MANAGER);
    }

    // Short stock: no sale, and no record of an approval for it.
    CheckoutRequest short_stock = r;
    short_stock.approval = boss;
    // Eleven against a stock of 10, with a valid approval. The approval and the sale must be
    // written together or not at all, or the log would show a discount for a sale that does not
    // exist.
    short_stock.cart = {line_for(soda_, 11)};
    refused_with(short_stock, "Only 10 of Soda left — another till may have just sold it.");

    r.approval = boss;
    SaleResult res = complete_checkout(r);
    auto approved = q1("SELECT * FROM audit_log WHERE action='Approved discount'");
    ASSERT_TRUE(approved);
    // This entry names the cashier by login, while the Discount entry below uses the name shown on
    // the sale.
    EXPECT_EQ(approved->text("username"), "amina");
    EXPECT_EQ(approved->text("approved_by"), "boss");
    EXPECT_EQ(approved->text("details"), res.ref + " UGX 500");
    EXPECT_EQ(approved->text("details").find("approve-boss"), std::string::npos);
    auto discount = q1("SELECT * FROM audit_log WHERE action='Discount'");
    ASSERT_TRUE(discount);
    EXPECT_EQ(discount->text("username"), "Amina N");
    EXPECT_EQ(discount->text("details"), "UGX 500 on " + res.ref + " (Walk-in)");

    // A manager's own discount carries no approval; an unknown seller is no manager.
    add_user("joy", "manager-pw", "Joy", "Manager");
    CheckoutRequest own = request({line_for(soda_, 1)}, "Cash", 1500);
    // Only the login is changed to the manager's; served_by stays as it was, so the right to give
    // a discount follows the login.
    own.cashier_username = "joy";
    own.details.order_disc = 200;
    complete_checkout(own);
    // Still the one approval from the boss, as the manager's own discount adds none.
    EXPECT_EQ(count_rows("audit_log", "action='Approved discount'"), 1);
    // The same discounted sale under a login that does not exist. It must be refused, not treated
    // as needing no approval.
    CheckoutRequest stranger = own;
    stranger.cashier_username = "nobody";
    EXPECT_THROW(complete_checkout(stranger), UserError);
}

}  // namespace
}  // namespace duvarin
