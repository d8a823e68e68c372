// A call left in doubt outlives the program that sent it: a till started again sends it
// with the same request id (one sale), or asks the Main till what became of it.
#include <gtest/gtest.h>

#include <functional>

#include "core/accounts/users.h"
#include "core/maintenance/backup.h"
#include "core/maintenance/erase.h"
#include "core/maintenance/restore.h"
#include "core/network/in_doubt_calls.h"
#include "core/network/left_in_doubt.h"
#include "core/network/net_config.h"
#include "core/sales/cart_json.h"
#include "core/sales/checkout.h"
#include "core/sales/sale.h"
#include "core/store/call_history.h"
#include "core/store/clock.h"
#include "core/store/errors.h"
#include "core/store/paths.h"
#include "core/store/wire_json.h"
#include "tests/network/lan_fixture.h"
#include "tests/network/lossy_proxy.h"
#include "tests/network/raw_http.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
using State = LeftInDoubt::State;

class InDoubtRestartTest : public LanTest {
  protected:
    std::int64_t soda_ = 0;
    void SetUp() override {
        LanTest::SetUp();
        soda_ = add_product({.name = "Soda", .price = 1500, .stock = 20});
        // The database was made at 14:05; calls older than it are never "not done".
        remember_calls_from_now();
        clock::set_fixed("2026-06-30T14:10:00");
    }
    // The till program stops and starts again: a new client store, nothing in memory.
    void restart(int port) { set_net_config("client", "127.0.0.1", port, kToken); }
    // The kept calls as if the program that sent them had stopped.
    void sender_stopped() { on_main([] { ex("UPDATE in_doubt_calls SET owner = 0"); }); }
    std::int64_t kept() {
        return on_main([] { return count_rows("in_doubt_calls"); });
    }
    // A sale whose answer is lost twice: in doubt, but done on the Main till.
    void sale_in_doubt(LossyProxy& proxy, const CheckoutRequest& request) {
        proxy.lose(2);
        EXPECT_THROW(complete_checkout(request), OutcomeUnknown);
    }
    CheckoutRequest soda_sale() {
        CheckoutRequest r;
        r.cart = {on_main([&] { return line_for(soda_, 2); })};
        r.details.paid = 3000;
        r.cashier_username = "admin";
        return r;
    }
};

TEST_F(InDoubtRestartTest, ARetryAfterARestartReusesTheIdAndTheSaleIsStoredOnce) {
    LossyProxy proxy(port_);
    restart(proxy.port());
    sale_in_doubt(proxy, soda_sale());
    EXPECT_EQ(kept(), 1);
    on_main([&] { EXPECT_EQ(count_rows("sales"), 1); });

    restart(proxy.port());
    EXPECT_EQ(complete_checkout(soda_sale()).ref, "S20260630-001");
    on_main([&] {
        EXPECT_EQ(count_rows("sales"), 1);
        EXPECT_EQ(stock_of(soda_), 18);
    });
    auto ids = proxy.ids();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[2], ids[0]);
    EXPECT_EQ(kept(), 0);  // settled
    // The next sale of the same thing is a sale of its own.
    EXPECT_EQ(complete_checkout(soda_sale()).ref, "S20260630-002");
}

TEST_F(InDoubtRestartTest, NoPasswordNorApproversSecretIsEverKept) {
    LossyProxy proxy(port_);
    restart(proxy.port());
    CheckoutRequest r = soda_sale();
    on_main([] { add_user("amina", "cashier-pw", "Amina N", "Cashier"); });
    r.cashier_username = "amina";
    r.details.order_disc = 500;
    r.approval = on_main([] { return manager_approval("grace"); });
    sale_in_doubt(proxy, r);
    on_main([&] {
        EXPECT_EQ(count_rows("in_doubt_calls"), 1);
        EXPECT_EQ(count_rows("in_doubt_calls", "args LIKE '%approve-grace%'"), 0);
    });
    // Approved again after the restart, the same sale is the one already recorded.
    restart(proxy.port());
    EXPECT_EQ(complete_checkout(r).ref, "S20260630-001");
    on_main([&] { EXPECT_EQ(count_rows("sales"), 1); });

    // A sign-in in doubt is not kept at all: it carries the password.
    proxy.lose(2);
    EXPECT_THROW(verify_login("amina", "cashier-pw"), OutcomeUnknown);
    EXPECT_EQ(kept(), 0);
}

TEST_F(InDoubtRestartTest, AtStartTheTillIsToldTheSaleWasRecorded) {
    LossyProxy proxy(port_);
    restart(proxy.port());
    sale_in_doubt(proxy, soda_sale());
    restart(port_);
    // The program that sent it still runs: not asked about (it may still be waiting).
    EXPECT_TRUE(settle_left_in_doubt().empty());
    sender_stopped();
    auto left = settle_left_in_doubt();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].state, State::Done);
    EXPECT_EQ(left_in_doubt_text(left[0], false),
              "When this till last stopped, it was waiting for the Main till's answer to a "
              "sale.\n\nThe sale S20260630-001 was recorded.");
    EXPECT_EQ(kept(), 0);
    EXPECT_TRUE(settle_left_in_doubt().empty());
    on_main([&] { EXPECT_EQ(count_rows("sales"), 1); });
}

TEST_F(InDoubtRestartTest, AtStartASaleThatNeverArrivedIsNotRecordedAndItsCartComesBack) {
    restart(port_);
    CheckoutRequest r = soda_sale();
    // The program stopped after keeping the call and before sending it.
    WireJson args = WireJson::array({WireJson(cart_to_json_value(r.cart)), "Walk-in", "Cash",
                                     3000, "Admin", 0, "", "", "", "", "", "", nullptr, "",
                                     "admin", ""});
    in_doubt::keep("till2-lost", "complete_checkout",
                   *in_doubt::kept_args("complete_checkout", args));
    sender_stopped();
    auto left = settle_left_in_doubt();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].state, State::NotDone);
    ASSERT_EQ(left[0].cart.size(), 1u);
    EXPECT_EQ(left[0].cart[0].product_id, soda_);
    EXPECT_EQ(left[0].cart[0].qty, 2);
    EXPECT_EQ(left_in_doubt_text(left[0], true),
              "When this till last stopped, it was waiting for the Main till's answer to a "
              "sale.\n\nIt was not recorded; the cart is back.");
    // Given up for good: the call arriving late is refused, and nothing is sold.
    WireJson late = {{"token", kToken}, {"fn", "complete_checkout"}, {"args", args},
                     {"request_id", "till2-lost"}};
    EXPECT_EQ(raw_exchange(port_, post_bytes("/call", wire_text(late))).body,
              R"({"ok":false,"error":"This till gave the request up after it restarted; it was not done here."})");
    on_main([&] {
        EXPECT_EQ(count_rows("sales"), 0);
        EXPECT_EQ(stock_of(soda_), 20);
    });
}

// Where the Main till's memory may have lost the call, it never says "not done".
TEST_F(InDoubtRestartTest, AMemoryRestoredErasedOrTooOldAnswersUnknown) {
    const auto backup = on_main([] { return backup_to(data_dir() / "before.db"); });
    struct Case {
        const char* name;
        std::function<void()> since_sent;
        State expected;
    } cases[] = {
        {"nothing happened", [] {}, State::NotDone},
        {"a day later", [] { clock::set_fixed("2026-07-01T14:11:00"); }, State::Unknown},
        {"restored since",
         [&] {
             clock::set_fixed("2026-06-30T14:12:00");
             on_main([&] { restore_from(backup); });
             // Here this device's file is the Main till's: kept again, as it was at 14:10.
             clock::set_fixed("2026-06-30T14:10:00");
             in_doubt::keep("id-restored since", "add_stock", "[1,5]");
             sender_stopped();
             clock::set_fixed("2026-06-30T14:13:00");
         },
         State::Unknown},
        {"erased since",
         [&] {
             clock::set_fixed("2026-06-30T14:12:00");
             on_main([] { erase_data(true, "admin"); });
         },
         State::Unknown},
    };
    restart(port_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock::set_fixed("2026-06-30T14:10:00");
        in_doubt::keep(std::string("id-") + c.name, "add_stock", "[1,5]");
        sender_stopped();
        c.since_sent();
        auto left = settle_left_in_doubt();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].state, c.expected);
        EXPECT_FALSE(left[0].sale);
    }
    EXPECT_EQ(left_in_doubt_text({State::Unknown, "add_stock"}, false),
              "When this till last stopped, it was waiting for the Main till's answer to a "
              "change (add_stock).\n\nIt is not known whether it went through: the Main till no "
              "longer remembers it (it is more than a day old, or the Main till's data was "
              "restored or erased since). Look for it among the day's records before doing it "
              "again.");
}

TEST_F(InDoubtRestartTest, AnUnreachableMainTillLeavesTheCallKept) {
    restart(port_);
    in_doubt::keep("till2-wait", "add_stock", "[1,5]");
    sender_stopped();
    stop_server();
    EXPECT_THROW(settle_left_in_doubt(), NetworkError);
    EXPECT_EQ(kept(), 1);
    port_ = start_server(port_, "127.0.0.1").port();
    EXPECT_EQ(settle_left_in_doubt().size(), 1u);
}

}  // namespace
}  // namespace duvarin
