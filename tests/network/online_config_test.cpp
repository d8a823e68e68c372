/*
 * Checks the owner dashboard settings kept in online.json: what is read when keys are missing or
 * odd, how values are tidied when saved, and that keys the program does not know survive a save.
 * Two further groups need no file: push_delay turns the settings into a waiting time, and
 * parse_dashboard_address splits the server text into the parts needed to connect. As the settings
 * are remembered between reads, the fixture forgets them around each test and after each file it
 * writes.
 */
#include "core/network/online_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/network/online_push.h"
#include "core/network/online_sync.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::TempStore;

class OnlineConfigTest : public ::testing::Test {
  protected:
    TempStore store_{false};
    // The remembered settings belong to the process, not to the fixture, so those of an earlier
    // test would otherwise answer for this test's new directory.
    void SetUp() override { testing_hooks::forget_online_config(); }
    void TearDown() override { testing_hooks::forget_online_config(); }

    void write_file(const std::string& text) {
        std::ofstream(store_.dir() / "online.json") << text;
        testing_hooks::forget_online_config();
    }
};

TEST_F(OnlineConfigTest, DefaultsLieUnderTheKeysTheFileHolds) {
    OnlineConfig none = online_config();
    EXPECT_FALSE(none.enabled);
    EXPECT_EQ(none.server, "");
    EXPECT_EQ(none.interval, 5);

    write_file(R"({"enabled": true, "shop": "kiosk-7", "colour": "blue"})");
    OnlineConfig c = online_config();
    EXPECT_TRUE(c.enabled);
    EXPECT_EQ(c.shop, "kiosk-7");
    EXPECT_EQ(c.server, "");
    EXPECT_EQ(c.token, "");
    EXPECT_EQ(c.interval, 5);
    // Compared as text, so this also fixes the compact form, without spaces, in which unknown keys
    // are held.
    EXPECT_EQ(c.extra_json, R"({"colour":"blue"})");
}

TEST_F(OnlineConfigTest, AnIntervalInTheFileThatIsNotANumberCountsAsFive) {
    // Each value is pasted in as raw JSON. Zero is a number, yet it counts as not given and
    // becomes 5 like the others.
    for (const char* v : {"\"soon\"", "null", "[]", "0"}) {
        write_file(std::string(R"({"enabled": true, "interval": )") + v + "}");
        EXPECT_EQ(online_config().interval, 5) << v;
    }
    // Digits in quotes do count as a number.
    write_file(R"({"interval": "15"})");
    EXPECT_EQ(online_config().interval, 15);
}

TEST_F(OnlineConfigTest, SavingCleansEachValue) {
    // An interval of zero, empty or not a number becomes 5; a fraction is cut, 2.7 to 2; a
    // negative one is raised to the minimum, -3 to 1.
    struct Case {
        Value interval;
        int expected;
    } cases[] = {{"", 5},    {0, 5},   {"0", 5}, {1, 1},      {10, 10},
                 {"10", 10}, {2.7, 2}, {-3, 1},  {"soon", 5}, {Value(), 5}};
    for (const auto& c : cases) {
        // The address has both spaces and slashes at its end. The spaces must go first, or the
        // slashes would not be last and would stay.
        OnlineConfig saved = set_online_config(true, "  https://dash.example.com//  ", " shop-1 ",
                                               " tok ", c.interval);
        EXPECT_EQ(saved.interval, c.expected) << c.interval.text("null");
        EXPECT_EQ(saved.server, "https://dash.example.com");
        EXPECT_EQ(saved.shop, "shop-1");
        EXPECT_EQ(saved.token, "tok");
    }
}

TEST_F(OnlineConfigTest, TheFileIsOwnerOnlyAndReadsBackTheSame) {
    set_online_config(true, "http://127.0.0.1:8780/", "s", "t", 10);
    struct stat st {};
    ASSERT_EQ(::stat((store_.dir() / "online.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    testing_hooks::forget_online_config();
    OnlineConfig c = online_config();
    EXPECT_TRUE(c.enabled);
    // The slash given above was dropped before the file was written, so the address reads back
    // without it.
    EXPECT_EQ(c.server, "http://127.0.0.1:8780");
    EXPECT_EQ(c.interval, 10);
}

TEST_F(OnlineConfigTest, MembersOfANewerVersionSurviveASaveInTheirPlace) {
    write_file(R"({"enabled": true, "push_images": false, "server": "https://a", "shop": "s",
                   "token": "t", "interval": 5, "regions": ["north", {"id": 2}]})");
    OnlineConfig saved = set_online_config(false, "https://b", "s2", "t2", 15);
    // Here push_images is one of the unknown keys: it is carried along in extra_json with its
    // value, as is the nested list.
    EXPECT_EQ(saved.extra_json, R"({"push_images":false,"regions":["north",{"id":2}]})");

    std::ifstream in(store_.dir() / "online.json");
    auto file = nlohmann::ordered_json::parse(in);
    std::vector<std::string> keys;
    for (auto it = file.begin(); it != file.end(); ++it) keys.push_back(it.key());
    // The unknown push_images keeps its place between two known keys, though both of those are
    // rewritten by the save.
    EXPECT_EQ(keys, (std::vector<std::string>{"enabled", "push_images", "server", "shop", "token",
                                              "interval", "regions"}));
    EXPECT_EQ(file["server"], "https://b");
    EXPECT_EQ(file["interval"], 15);

    testing_hooks::forget_online_config();
    OnlineConfig read = online_config();
    EXPECT_FALSE(read.enabled);
    EXPECT_EQ(read.extra_json, saved.extra_json);
}

TEST(PushDelay, FollowsTheIntervalWithAMinuteAtLeastAndHalfAMinuteWhenOff) {
    // When on, the interval is in minutes: 10 gives 10 x 60 = 600 seconds. When off, the wait is
    // 30 seconds whatever the interval.
    struct Case {
        bool enabled;
        int interval;
        long long seconds;
    } cases[] = {{true, 1, 60}, {true, 10, 600}, {true, 5, 300}, {false, 10, 30}, {false, 1, 30}};
    for (const auto& c : cases) {
        OnlineConfig o;
        o.enabled = c.enabled;
        o.interval = c.interval;
        EXPECT_EQ(push_delay(o).count(), c.seconds) << c.enabled << " " << c.interval;
    }
}

// Without a port, https gives 443. The scheme is put in lower case, the brackets of an IPv6 host
// are removed, and a base path loses its last slash: /owner/ becomes /owner.
TEST(DashboardAddress, ReadsSchemeHostPortAndBasePath) {
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        int port;
        const char* base;
    } cases[] = {
        {"https://dash.example.com", "https", "dash.example.com", 443, ""},
        {"http://127.0.0.1:8780", "http", "127.0.0.1", 8780, ""},
        {"HTTPS://dash.example.com:8443/owner/", "https", "dash.example.com", 8443, "/owner"},
        {"http://[::1]:9000", "http", "::1", 9000, ""},
    };
    for (const auto& c : cases) {
        auto a = parse_dashboard_address(c.text);
        // Must stop the test on failure, since the lines below read through the result.
        ASSERT_TRUE(a) << c.text;
        EXPECT_EQ(a->scheme, c.scheme);
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
        EXPECT_EQ(a->base_path, c.base);
    }
    // In order: no scheme, a scheme other than http or https, no host, a port above 65535, a port
    // with a letter in it, and a user name before the host.
    for (const char* bad : {"dash.example.com", "ftp://x", "http://", "http://host:99999",
                            "http://host:8x", "http://user@host"})
        EXPECT_FALSE(parse_dashboard_address(bad)) << bad;
}

}  // namespace
}  // namespace duvarin
