// One push against our owner dashboard service (HTTP and HTTPS) and against dashboards
// that are down, slow or answer nonsense.
#include "core/network/online_push.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

#include "tools/owner-dashboard/dashboard_service.h"
#include "tests/network/fake_server.h"
#include "core/network/online_config.h"
#include "core/network/online_snapshot.h"
#include "core/sales/sale.h"
#include "core/store/clock.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
using Ok = std::pair<bool, std::string>;

// The service and configure share this shop and token; a push is accepted when both match what the
// service was given.
constexpr const char* kShop = "kiosk-7";
constexpr const char* kPushToken = "tok-123";

// Runs a real dashboard service inside the test and points the saved settings at it, or at a fake
// one, before calling push_online directly. Each outcome is then checked in three places: the pair
// returned, the status kept for display, and what the service accepted. The settings, the status
// and the timeout are process-wide, so they are reset around the tests.
class PushTest : public StoreTest {
  protected:
    // Fixed so that the times shown in the status can be compared exactly.
    clock::FixedClock at_{"2026-06-30T18:04:05"};
    // Port 0 lets the system choose a free port; dashboard_.port() tells which one it was.
    dashboard::Service dashboard_{
        {.address = "127.0.0.1", .port = 0, .shops = {{kShop, kPushToken}}}};

    void SetUp() override {
        testing_hooks::forget_online_config();
        testing_hooks::reset_push_status();
    }
    void TearDown() override {
        testing_hooks::forget_online_config();
        testing_hooks::reset_push_status();
        // Otherwise the 300 milliseconds set for the slow dashboard would also apply to the tests
        // that follow.
        testing_hooks::set_push_timeout(std::chrono::milliseconds(0));
    }
    std::string local(int port) { return "http://127.0.0.1:" + std::to_string(port); }
    void configure(const std::string& server, const std::string& token = kPushToken) {
        // Saved as switched off: the pushes here are made by hand, and they must work without the
        // regular pusher.
        set_online_config(false, server, kShop, token, 5);
    }
};

TEST_F(PushTest, NothingIsSentUntilServerShopAndTokenAreSet) {
    set_online_config(true, local(dashboard_.port()), kShop, "", 5);
    EXPECT_EQ(push_online(), Ok(false, "Enter server, shop ID and token first."));
    PushStatus s = online_status();
    // An attempt is timed even when it ends before sending anything; the last good time stays
    // empty.
    EXPECT_EQ(s.last_try, "18:04:05");
    EXPECT_EQ(s.last_ok, "");
    EXPECT_EQ(s.message, "not configured");
    EXPECT_EQ(dashboard_.accepted(), 0);
}

TEST_F(PushTest, APushDeliversTodaysSnapshotEvenWhenThePusherIsOff) {
    std::int64_t soda = add_product({.name = "Soda", .price = 1500, .stock = 10});
    SaleDetails d;
    d.paid = 3000;
    complete_sale({line_for(soda, 2)}, d);
    configure(local(dashboard_.port()) + "//");  // saved without the slashes

    EXPECT_EQ(push_online(), Ok(true, "Pushed to the owner dashboard."));
    PushStatus s = online_status();
    EXPECT_EQ(s.last_try, "18:04:05");
    EXPECT_EQ(s.last_ok, "18:04:05");
    EXPECT_EQ(s.message, "last push OK at 18:04:05");
    ASSERT_TRUE(dashboard_.latest(kShop));
    // The snapshot is built a second time here and must match the delivered text exactly. That
    // works because the clock stands still and nothing was sold in between.
    EXPECT_EQ(*dashboard_.latest(kShop), wire_text(build_online_snapshot()));
    // Two sodas at 1500 each.
    EXPECT_EQ(build_online_snapshot()["sales_total"], 3000.0);
}

TEST_F(PushTest, ARefusalShowsTheDashboardsErrorAndKeepsTheLastGoodTime) {
    configure(local(dashboard_.port()));
    ASSERT_TRUE(push_online().first);
    // Five minutes pass, so that the time of the last try and the time of the last good push can
    // be told apart.
    clock::set_fixed("2026-06-30T18:09:05");
    configure(local(dashboard_.port()), "stolen?");
    EXPECT_EQ(push_online(), Ok(false, "unknown shop or wrong token"));
    PushStatus s = online_status();
    EXPECT_EQ(s.last_try, "18:09:05");
    EXPECT_EQ(s.last_ok, "18:04:05");
    EXPECT_EQ(s.message, "unknown shop or wrong token");
    // Still the one push from before the token was changed: a refused push is not counted.
    EXPECT_EQ(dashboard_.accepted(), 1);
}

TEST_F(PushTest, UnreachableSlowAndGarbledDashboardsLeaveTheTillOffline) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The future is shared and captured by copy, so the handler can wait on it at each request.
    // The 10 seconds are a limit in case the release never comes.
    FakeServer slow([released](const std::string&, const std::string&) {
        released.wait_for(std::chrono::seconds(10));
        return FakeAnswer{200, R"({"ok": true})"};
    });
    FakeServer html([](const std::string&, const std::string&) {
        return FakeAnswer{200, "<h1>hi</h1>", "text/html"};
    });
    // Valid JSON, but a list, so it is reported like the HTML page as not being an object.
    FakeServer list([](const std::string&, const std::string&) {
        return FakeAnswer{200, "[true]"};
    });
    // A proper answer that says no without giving an error text, so the till has to supply its own
    // words.
    FakeServer bare_no([](const std::string&, const std::string&) {
        return FakeAnswer{200, R"({"ok": false})"};
    });
    FakeServer error_page([](const std::string&, const std::string&) {
        return FakeAnswer{502, "Bad gateway", "text/plain"};
    });
    // Far shorter than the slow handler's wait, so the push gives up first and the test stays
    // quick.
    testing_hooks::set_push_timeout(std::chrono::milliseconds(300));

    struct Case {
        std::string server;
        std::string why;  // in "offline (...)"; empty for a plain refusal
        std::string refusal;
    } cases[] = {
        {local(closed_port()), "connection refused or host unreachable", ""},
        {local(slow.port()), "no answer (timed out or connection closed)", ""},
        {local(html.port()), "the answer is not a JSON object (HTTP status 200)", ""},
        {local(list.port()), "the answer is not a JSON object (HTTP status 200)", ""},
        {local(error_page.port()), "the answer is not a JSON object (HTTP status 502)", ""},
        {"dash.example.com", "the server address must begin with http:// or https://", ""},
        {local(bare_no.port()), "", "server rejected the push"},
    };
    for (const auto& c : cases) {
        configure(c.server);
        auto [ok, message] = push_online();
        EXPECT_FALSE(ok) << c.server;
        // A refusal means the dashboard was reached, so its text stands alone in both places. Any
        // other failure is worded twice from the same reason: a sentence for the person who
        // pushed, and a short "offline (...)" for the status.
        if (c.why.empty()) {
            EXPECT_EQ(message, c.refusal);
            EXPECT_EQ(online_status().message, c.refusal);
        } else {
            EXPECT_EQ(message, "Could not reach the server — will retry: " + c.why);
            EXPECT_EQ(online_status().message, "offline (" + c.why + ")");
        }
        // Holds in each round because no push in this test succeeds.
        EXPECT_EQ(online_status().last_ok, "");
    }
    // Lets the slow handler return now instead of waiting out the rest of its 10 seconds.
    release.set_value();
}

TEST_F(PushTest, HttpsIsCheckedAgainstTheTrustedCertificates) {
    // Nobody vouches for a self-signed certificate, so it is refused until it is itself named as
    // trusted.
    auto certs = make_self_signed(store_.dir().string());
    dashboard::Service tls({.address = "127.0.0.1",
                            .port = 0,
                            .shops = {{kShop, kPushToken}},
                            .cert_file = certs.cert,
                            .key_file = certs.key});
    configure("https://127.0.0.1:" + std::to_string(tls.port()));

    EXPECT_EQ(push_online(), Ok(false,
                                "Could not reach the server — will retry: the server's certificate "
                                "could not be verified"));
    // The push ended at the certificate check, so the service took in no snapshot.
    EXPECT_EQ(tls.accepted(), 0);

    ::setenv("SSL_CERT_FILE", certs.cert.c_str(), 1);
    // SSL_CERT_FILE names the file of trusted certificates for OpenSSL. The result is kept so that
    // the variable can be cleared before anything is checked; the same address now succeeds, which
    // shows that trust is looked up afresh for this push.
    auto trusted = push_online();
    ::unsetenv("SSL_CERT_FILE");
    EXPECT_EQ(trusted, Ok(true, "Pushed to the owner dashboard."));
    EXPECT_EQ(tls.accepted(), 1);
}

}  // namespace
}  // namespace duvarin
