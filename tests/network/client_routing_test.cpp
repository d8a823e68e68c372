// A client till in this process against a real Main till on loopback: where each kind of
// work runs, and what reaches the client's screen.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "core/agency/float_accounts.h"
#include "core/agency/float_txns.h"
#include "tests/network/fake_server.h"
#include "tests/network/lan_fixture.h"
#include "core/sales/sale.h"
#include "core/sales/stock.h"
#include "core/sales/tabs.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Adds nothing to LanTest; it gives these tests a suite name of their own.
class ClientRoutingTest : public LanTest {};

// What the customer hands over, which may exceed the total: 5,000 against a 3,000 sale comes back
// as 2,000 change.
SaleDetails cash(double paid) {
    SaleDetails d;
    d.paid = paid;
    d.served_by = "amina";
    return d;
}

// One sale is made before the till turns client, so the forwarded sale must continue the Main
// till's numbering at 002 instead of starting its own at 001.
TEST_F(ClientRoutingTest, ASaleOnAClientLandsOnTheMainTillWithItsReference) {
    std::int64_t soda = add_product({.name = "Soda", .price = 1500, .stock = 10, .vat = true});
    complete_sale({line_for(soda, 1)}, cash(1500));  // the Main till's own S20260630-001
    become_client();

    SaleResult r = complete_sale({line_for(soda, 2)}, cash(5000));
    EXPECT_EQ(r.ref, "S20260630-002");
    EXPECT_DOUBLE_EQ(r.subtotal, 3000);
    // The price already holds the VAT, so the tax is taken out of the 3,000 (about 457.63) and the
    // total stays 3,000.
    EXPECT_NEAR(r.vat, 3000 * 0.18 / 1.18, 1e-9);
    EXPECT_DOUBLE_EQ(r.total, 3000);
    EXPECT_DOUBLE_EQ(r.change, 2000);
    EXPECT_DOUBLE_EQ(r.balance, 0);
    on_main([&] {
        auto sale = q1("SELECT * FROM sales WHERE sale_ref='S20260630-002'");
        ASSERT_TRUE(sale);
        EXPECT_EQ(sale->text("served_by"), "amina");
        EXPECT_EQ(sale->real("paid_amount"), 5000);
        // 10 in stock, less 1 sold on the Main till and 2 sold from the client.
        EXPECT_EQ(stock_of(soda), 7);
        // One row per cart line, not per unit: the two sodas share a row.
        EXPECT_EQ(count_rows("sale_items", "sale_id=" + sale->text("id")), 1);
    });
}

TEST_F(ClientRoutingTest, ARuleBrokenOnTheMainTillReachesTheClientWithItsSentence) {
    std::int64_t soda = add_product({.name = "Soda", .stock = 5});
    std::int64_t mtn = add_float_account("MTN", 0, "MTN");
    CartLine six = line_for(soda, 6);
    std::string main_sentence;
    try {
        // The same deposit is refused first on the Main till itself, to capture the sentence the
        // client must later show. The MTN account holds 0, so 50,000 cannot be covered.
        record_float_txn(mtn, "Customer deposit (cash in)", 50000);
    } catch (const UserError& e) {
        main_sentence = e.what();
    }
    // Stops here if the local call was not refused: an empty sentence would make the later
    // comparison meaningless. A result of 0 from rfind at position 0 means "starts with".
    ASSERT_EQ(main_sentence.rfind("Not enough on MTN", 0), 0u) << main_sentence;
    become_client();

    try {
        complete_sale({six}, cash(6000));
        ADD_FAILURE() << "sold more than the stock";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Only 5 of Soda left — another till may have just sold it.");
    }
    try {
        record_float_txn(mtn, "Customer deposit (cash in)", 50000);
        ADD_FAILURE() << "deposit not covered";
    } catch (const UserError& e) {
        EXPECT_EQ(e.what(), main_sentence);
    }
    on_main([&] {
        EXPECT_EQ(count_rows("sales"), 0);
        EXPECT_EQ(stock_of(soda), 5);
        EXPECT_EQ(count_rows("float_txns", "txn_type LIKE 'Customer%'"), 0);
    });
}

TEST_F(ClientRoutingTest, StoreAccessAndSettingsLiveOnTheMainTill) {
    become_client();
    set_setting("receipt_footer", "Asante!");
    // An INSERT gives back the new row's id, which must cross the network for the reads below; the
    // UPDATE further down gives back nothing.
    std::int64_t id = *ex("INSERT INTO suppliers(name) VALUES(?)", {"Kampala Wholesale"});
    auto row = q1("SELECT id, name FROM suppliers WHERE id=?", {id});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text("name"), "Kampala Wholesale");
    EXPECT_EQ(get_setting("receipt_footer", ""), "Asante!");
    EXPECT_FALSE(ex("UPDATE suppliers SET phone='0700' WHERE id=?", {id}));
    try {
        ex("INSERT INTO nowhere VALUES(1)");
        ADD_FAILURE();
    } catch (const DbError& e) {
        // A database error arrives as DbError with SQLite's own text, not as the UserError used
        // for broken shop rules.
        EXPECT_STREQ(e.what(), "no such table: nowhere");
    }
    on_main([&] {
        EXPECT_EQ(get_setting("receipt_footer", ""), "Asante!");
        EXPECT_EQ(q1("SELECT phone FROM suppliers WHERE id=?", {id})->text("phone"), "0700");
    });
}

TEST_F(ClientRoutingTest, ACheckInOnAClientWritesTheMainTillsRooms) {
    std::int64_t room = add_room("12", "Double", 80000);
    become_client();
    std::int64_t tab = check_in(room, "Test Guest", 2, "Joy");
    // The first check-in left the room occupied, so a second guest is refused even though the
    // request comes from the same till.
    EXPECT_THROW(check_in(room, "Other", 1), UserError);
    SettleDetails d;
    d.paid = 160000;
    d.served_by = "joy";
    SaleResult r = settle_tab(tab, d);
    // Two nights at 80,000, paid exactly.
    EXPECT_EQ(r.total, 160000);
    on_main([&] {
        EXPECT_EQ(get_room(room)->text("status"), "Needs cleaning");
        EXPECT_EQ(count_rows("open_tabs"), 0);
        EXPECT_EQ(count_rows("sales", "sale_ref='" + r.ref + "'"), 1);
    });
}

// The forwarded float operation holds the Main till's lock on a request thread while the
// Main till's own window records on the same account.
TEST_F(ClientRoutingTest, AClientAndTheMainTillRecordFloatAtTheSameTime) {
    std::int64_t mtn = add_float_account("MTN", 0, "MTN");
    std::int64_t cash_id = cash_account_id();
    // Far more cash than the 75,000 that both sides record together, so a shortage cannot end a
    // round early.
    ex("UPDATE float_accounts SET balance=1000000 WHERE id=?", {cash_id});
    become_client();
    constexpr int rounds = 25;
    std::atomic<int> main_done{0};
    std::thread window([&] {
        // Opened inside the thread, so this thread works on the store directly while the test's
        // own thread goes on forwarding.
        LocalStoreScope local;
        for (int i = 0; i < rounds; ++i) {
            record_float_txn(mtn, "Buy float (top-up)", 1000);
            ++main_done;
        }
    });
    for (int i = 0; i < rounds; ++i) record_float_txn(mtn, "Buy float (top-up)", 2000);
    // Both loops must be over before the balance and rows are read.
    window.join();
    EXPECT_EQ(main_done, rounds);
    on_main([&] {
        // Each round adds 1,000 from the window and 2,000 from the client, 75,000 after 25 rounds.
        // An update lost between the two would leave the balance lower, even with all 50 rows
        // written.
        EXPECT_EQ(find_float_account(mtn)->balance, rounds * 3000.0);
        EXPECT_EQ(count_rows("float_txns", "account_id=" + std::to_string(mtn)), 2 * rounds);
    });
}

TEST_F(ClientRoutingTest, ADemoRunNeverForwards) {
    std::int64_t soda = add_product({.name = "Soda", .stock = 5});
    // Nothing listens on this port, so a forwarded call could not succeed and the stock change
    // below has to happen locally.
    set_net_config("client", "127.0.0.1", closed_port(), kToken);
    ::setenv("DUVARIN_DEMO", "1", 1);
    // Drops the remembered configuration so that the demo variable just set is taken into account.
    testing_hooks::forget_net_config();
    add_stock(soda, 3, "Purchase", "demo");
    EXPECT_EQ(stock_of(soda), 8);
    ::unsetenv("DUVARIN_DEMO");
    // Forgets again once the variable is gone, so that the demo state does not carry over into the
    // next test.
    testing_hooks::forget_net_config();
}

}  // namespace
}  // namespace duvarin
