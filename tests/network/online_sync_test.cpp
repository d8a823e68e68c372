// The background pusher: sends at once when on, keeps trying when the dashboard fails,
// and never holds up the till.
#include "core/network/online_sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <thread>

#include "tools/owner-dashboard/dashboard_service.h"
#include "tests/network/fake_server.h"
#include "core/network/net_config.h"
#include "core/network/online_config.h"
#include "core/network/online_push.h"
#include "core/sales/sale.h"
#include "core/store/clock.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Waits (at most 20 s) until `done` holds.
template <class Fn>
bool eventually(Fn&& done) {
    // 2000 rounds of 10 ms make up the 20 seconds. A condition that already holds returns without
    // sleeping.
    for (int i = 0; i < 2000; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, since the condition may have come true during the final sleep.
    return done();
}

// The pusher's settings and status outlive a single test, so they are reset on both sides of each
// one. The fixed time is what the tests expect to read back in "last push OK at 18:04:05".
class PusherTest : public StoreTest {
  protected:
    clock::FixedClock at_{"2026-06-30T18:04:05"};
    void SetUp() override {
        testing_hooks::forget_online_config();
        testing_hooks::reset_push_status();
    }
    void TearDown() override {
        // Stop the pusher before resetting what it uses: a push still under way could otherwise
        // write its outcome into the status just cleared for the next test.
        stop_online_sync();
        testing_hooks::forget_online_config();
        testing_hooks::reset_push_status();
        testing_hooks::set_push_timeout(std::chrono::milliseconds(0));
    }
    static std::string local(int port) { return "http://127.0.0.1:" + std::to_string(port); }
};

TEST_F(PusherTest, SendsNothingWhileOffAndPushesOnceSwitchedOn) {
    // Port 0 lets the system pick a free port, so the address is built from dashboard.port()
    // afterwards.
    dashboard::Service dashboard({.address = "127.0.0.1", .port = 0, .shops = {{"s", "t"}}});
    set_online_config(false, local(dashboard.port()), "s", "t", 10);
    start_online_sync();
    start_online_sync();  // once is enough
    // The pusher runs even while pushing is switched off. That is why switching it on below needs
    // no second start, only a wake.
    EXPECT_TRUE(online_sync_running());
    for (int i = 0; i < 3; ++i) testing_hooks::wake_online_sync();
    EXPECT_EQ(dashboard.accepted(), 0);
    EXPECT_EQ(online_status().message, "not enabled");

    set_online_config(true, local(dashboard.port()), "s", "t", 10);
    testing_hooks::wake_online_sync();
    // The dashboard counts the push before the till has read the answer, so the status text may
    // lag behind and is waited for separately.
    ASSERT_TRUE(eventually([&] { return dashboard.accepted() >= 1; })) << online_status().message;
    EXPECT_TRUE(eventually([] { return online_status().message == "last push OK at 18:04:05"; }));
}

TEST_F(PusherTest, TheFirstPushIsAtOnceAndAFailingDashboardIsTriedAgain) {
    // Atomic because the handler counts on the server's side while the test reads the number from
    // its own thread.
    std::atomic<int> tries{0};
    FakeServer garbage([&](const std::string& path, const std::string&) {
        EXPECT_EQ(path, "/api/push");
        ++tries;
        return FakeAnswer{200, "not json", "text/plain"};
    });
    set_online_config(true, local(garbage.port()), "s", "t", 1);
    start_online_sync();
    // Exactly one try is expected here: with pushing already on, the first push goes out at the
    // start without a wake, and the next must wait for its interval.
    ASSERT_TRUE(eventually([&] { return tries == 1 && online_status().last_try != ""; }));
    // A status of 200 is not enough to count as a success. An answer that is not a JSON object is
    // reported as offline.
    EXPECT_TRUE(eventually([] {
        return online_status().message ==
               "offline (the answer is not a JSON object (HTTP status 200))";
    }));
    testing_hooks::wake_online_sync();  // the interval is up
    EXPECT_TRUE(eventually([&] { return tries == 2; }));
}

TEST_F(PusherTest, ASlowDashboardNeverHoldsUpTheTill) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> inside{false};
    // The handler holds back its answer until the test sets the promise. The wait ends after 10
    // seconds anyway, so a test that fails before set_value() does not leave the handler stuck.
    // The server is declared after the objects its handler refers to, so it is destroyed before
    // them.
    FakeServer slow([&, released](const std::string&, const std::string&) {
        inside = true;
        released.wait_for(std::chrono::seconds(10));
        return FakeAnswer{200, R"({"ok": true})"};
    });
    std::int64_t soda = add_product({.name = "Soda", .stock = 10});
    set_online_config(true, local(slow.port()), "s", "t", 5);
    start_online_sync();
    // From here on the request has reached the server and cannot finish, so the steps below truly
    // run during a push.
    ASSERT_TRUE(eventually([&] { return inside.load(); }));

    // While the push waits: the status reads, settings save, the till sells.
    EXPECT_EQ(online_status().message, "not enabled");
    set_online_config(true, local(slow.port()), "s", "t", 10);
    SaleDetails d;
    d.paid = 1000;
    // The sale must complete while the handler is blocked. Its reference comes from the fixed date
    // and the first number of the day.
    EXPECT_EQ(complete_sale({line_for(soda, 1)}, d).ref, "S20260630-001");

    release.set_value();
    EXPECT_TRUE(eventually([] { return online_status().message == "last push OK at 18:04:05"; }));
}

TEST_F(PusherTest, StoppingBreaksOffAPushInProgress) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> inside{false};
    FakeServer slow([&, released](const std::string&, const std::string&) {
        inside = true;
        released.wait_for(std::chrono::seconds(10));
        return FakeAnswer{200, R"({"ok": true})"};
    });
    set_online_config(true, local(slow.port()), "s", "t", 5);
    start_online_sync();
    ASSERT_TRUE(eventually([&] { return inside.load(); }));
    // Returns while the handler is still holding the answer, so the till can close without waiting
    // for a slow dashboard.
    stop_online_sync();
    EXPECT_FALSE(online_sync_running());
    // Had it waited for the answer, the push would have succeeded.
    EXPECT_EQ(online_status().message.rfind("offline (", 0), 0u) << online_status().message;
    // Lets the handler finish now instead of waiting out the rest of its 10 seconds.
    release.set_value();
}

TEST_F(PusherTest, AClientTillAndADemoRunLeavePushingToTheMainTill) {
    set_net_config("client", "127.0.0.1", closed_port(), "pw");
    // Pushing is not switched on here, but that is not why nothing runs: a standalone till starts
    // its pusher even when it is off. The client mode alone has to prevent the start.
    start_online_sync();
    EXPECT_FALSE(online_sync_running());
    // Back to standalone, so that the second half tests the demo variable and not the client mode
    // again. The variable is removed at the end because it belongs to the whole process and would
    // stop the pusher in later tests.
    set_net_config("standalone");

    ::setenv("DUVARIN_DEMO", "1", 1);
    start_online_sync();
    EXPECT_FALSE(online_sync_running());
    ::unsetenv("DUVARIN_DEMO");
}

}  // namespace
}  // namespace duvarin
