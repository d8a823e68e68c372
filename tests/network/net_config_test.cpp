/*
 * Checks how the network settings are read from and saved to network.json in a temporary store,
 * and how the mode found there decides where store access goes. A test puts settings in place
 * either by writing the file itself or through set_net_config, then asks net_config, is_client,
 * is_server and store_is_remote what holds. Settings once read stay in memory, so
 * forget_net_config has to come between a change made outside set_net_config and the next read
 * that should see it.
 */
#include "core/network/net_config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::TempStore;

class NetConfigTest : public ::testing::Test {
  protected:
    TempStore store_{false};

    // Stands for a file that was there before the program started, so it goes around
    // set_net_config and its tidying of values.
    void write_file(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before the settings are forgotten and read again.
        std::ofstream(store_.dir() / "network.json") << text;
        testing_hooks::forget_net_config();
    }
};

TEST_F(NetConfigTest, MissingOrUnreadableFileGivesTheDefaults) {
    // After the round with no file come text that is not JSON, valid JSON that is not an object,
    // and an object cut off halfway.
    for (const char* text : {"", "not json", "[1, 2]", "{\"mode\": "}) {
        // The first round writes nothing and so reads with no file at all. It has to stay first,
        // because the file of a later round remains in the store.
        if (*text) write_file(text);
        NetConfig c = net_config();
        EXPECT_EQ(c.mode, "standalone") << text;
        EXPECT_EQ(c.host, "");
        EXPECT_EQ(c.port, DEFAULT_PORT);
        EXPECT_EQ(c.token, "");
        EXPECT_FALSE(is_client());
        EXPECT_FALSE(is_server());
    }
}

TEST_F(NetConfigTest, DefaultsLieUnderTheKeysTheFileHolds) {
    write_file(R"({"mode": "client", "host": "192.168.1.20", "theme": "dark", "extra": [1]})");
    NetConfig c = net_config();
    EXPECT_EQ(c.mode, "client");
    EXPECT_EQ(c.host, "192.168.1.20");
    EXPECT_EQ(c.port, 8770);
    EXPECT_EQ(c.token, "");
    // Both sides are parsed before comparing, so key order and spacing in extra_json do not matter
    // here.
    EXPECT_EQ(nlohmann::json::parse(c.extra_json),
              nlohmann::json::parse(R"({"theme":"dark","extra":[1]})"));
}

// Whole numbers pass in any of three spellings: 8771, "8772" in quotes and 8773.0. Zero, a
// negative number, 70000 (above the highest port, 65535), null and plain words give 8770.
TEST_F(NetConfigTest, APortIsReadFromANumberOrNumberTextAndOtherwiseDefaults) {
    struct Case {
        const char* port;
        int expected;
    } cases[] = {{"8771", 8771},  {"\"8772\"", 8772}, {"8773.0", 8773}, {"0", 8770},
                 {"70000", 8770}, {"\"abc\"", 8770},  {"null", 8770},   {"-5", 8770}};
    for (const auto& c : cases) {
        // The port is pasted in as raw JSON, so the quotes inside a case decide whether the file
        // holds text or a number.
        write_file(std::string(R"({"mode": "server", "port": )") + c.port + "}");
        EXPECT_EQ(net_config().port, c.expected) << c.port;
    }
}

TEST_F(NetConfigTest, SavingWritesAnOwnerOnlyFileAndHoldsAtOnce) {
    NetConfig saved = set_net_config("server", "", 0, "pa55");
    EXPECT_EQ(saved.port, 8770);  // a port left empty
    EXPECT_TRUE(is_server());

    struct stat st {};
    ASSERT_EQ(::stat((store_.dir() / "network.json").c_str(), &st), 0);
    // The mask drops the file type bits that stat returns along with the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600);

    // Without this the next read could be answered from memory and would prove nothing about the
    // file.
    testing_hooks::forget_net_config();
    NetConfig read = net_config();
    EXPECT_EQ(read.mode, "server");
    EXPECT_EQ(read.port, 8770);
    EXPECT_EQ(read.token, "pa55");

    // Nothing is forgotten after this save: the new mode and host must hold in the running program
    // at once.
    set_net_config("client", "10.0.0.5", 9000, "pa55");
    EXPECT_TRUE(is_client());
    EXPECT_FALSE(is_server());
    EXPECT_EQ(net_config().host, "10.0.0.5");
}

TEST_F(NetConfigTest, ClientModeRoutesStoreAccessAndSingleTillRoutesItBack) {
    set_net_config("client", "127.0.0.1", 9, "x");
    EXPECT_TRUE(store_is_remote());
    {
        // The scope turns both answers to local while it lives, and the saved client mode is left
        // as it was.
        LocalStoreScope local;  // a thread that serves other tills keeps its own file
        EXPECT_FALSE(store_is_remote());
        EXPECT_FALSE(is_client());
    }
    set_net_config("standalone");
    EXPECT_FALSE(store_is_remote());
}

TEST_F(NetConfigTest, AClientFileRoutesFromTheFirstRead) {
    write_file(R"({"mode": "client", "host": "127.0.0.1", "port": 9, "token": "x"})");
    EXPECT_TRUE(is_client());
    EXPECT_TRUE(store_is_remote());
}

TEST_F(NetConfigTest, ADemoRunIsASingleTillWhateverTheFileSays) {
    write_file(R"({"mode": "client", "host": "10.0.0.9", "port": 8775, "token": "t"})");
    std::string before;
    {
        std::ifstream in(store_.dir() / "network.json");
        // With a NUL as the delimiter, getline takes the whole file, line breaks included.
        std::getline(in, before, '\0');
    }
    ::setenv("DUVARIN_DEMO", "1", 1);
    // The file was already forgotten once, but this repeats it after the variable is set, so that
    // the mode is worked out under the demo setting.
    testing_hooks::forget_net_config();
    EXPECT_FALSE(is_client());
    EXPECT_FALSE(is_server());
    EXPECT_FALSE(store_is_remote());
    EXPECT_EQ(net_config().mode, "client");  // still reports the file
    EXPECT_EQ(net_config().host, "10.0.0.9");
    ::unsetenv("DUVARIN_DEMO");
    // Drops what was read during the demo run, now that the variable is gone.
    testing_hooks::forget_net_config();

    std::string after;
    std::ifstream in(store_.dir() / "network.json");
    std::getline(in, after, '\0');
    EXPECT_EQ(after, before);
}

TEST_F(NetConfigTest, MembersOfANewerVersionSurviveASaveInTheirPlace) {
    write_file(R"({"mode": "client", "theme": "dark", "host": "h", "port": 9000, "token": "t",
                   "relay": {"via": "10.0.0.1", "tries": [1, 2]}})");
    NetConfig saved = set_net_config("server", "", 8771, "pa55");
    EXPECT_EQ(nlohmann::json::parse(saved.extra_json),
              nlohmann::json::parse(R"({"theme": "dark", "relay": {"via": "10.0.0.1", "tries": [1, 2]}})"));

    std::ifstream in(store_.dir() / "network.json");
    // The ordered JSON type keeps keys as they stand in the file; the plain one would sort them
    // and hide a moved key.
    auto file = nlohmann::ordered_json::parse(in);
    std::vector<std::string> keys;
    for (auto it = file.begin(); it != file.end(); ++it) keys.push_back(it.key());
    // Known keys are rewritten where they stood and unknown ones keep their places: theme stays
    // between mode and host, and relay stays last.
    EXPECT_EQ(keys, (std::vector<std::string>{"mode", "theme", "host", "port", "token", "relay"}));
    EXPECT_EQ(file["mode"], "server");
    EXPECT_EQ(file["port"], 8771);
    EXPECT_EQ(file["relay"]["tries"], nlohmann::ordered_json::parse("[1, 2]"));

    testing_hooks::forget_net_config();
    EXPECT_EQ(net_config().extra_json, saved.extra_json);
    EXPECT_EQ(net_config().mode, "server");
}

TEST(ModeLabel, NamesEachModeForPeople) {
    EXPECT_EQ(mode_label("server"), "Main till");
    EXPECT_EQ(mode_label("client"), "Client till");
    EXPECT_EQ(mode_label("standalone"), "Single till");
    EXPECT_EQ(mode_label("odd"), "Single till");
}

// The settings file alone does not give the network password away: it is sealed with this
// computer's key, kept apart; the file copied to another computer opens to no password.
TEST_F(NetConfigTest, ThePasswordIsSealedWithThisComputersKey) {
    set_net_config("client", "10.0.0.9", 8775, "s3cret-till-net");
    std::string file;
    {
        std::ifstream in(store_.dir() / "network.json");
        std::getline(in, file, '\0');
    }
    EXPECT_EQ(file.find("s3cret-till-net"), std::string::npos) << file;
    EXPECT_NE(file.find("sealed:1:"), std::string::npos) << file;
    testing_hooks::forget_net_config();
    EXPECT_EQ(net_config().token, "s3cret-till-net");

    // A key of another computer: the sealed password does not open.
    std::ofstream(store_.dir() / "device.key", std::ios::trunc) << std::string(32, 'k');
    testing_hooks::forget_net_config();
    // A password that does not open reads as empty, while the rest of the file, such as the host,
    // is still used.
    EXPECT_EQ(net_config().token, "");
    EXPECT_EQ(net_config().host, "10.0.0.9");

    // A file from before sealing is read as it is, and sealed when next saved.
    write_file(R"({"mode": "client", "host": "h", "port": 9, "token": "plain-old"})");
    EXPECT_EQ(net_config().token, "plain-old");
}

}  // namespace
}  // namespace duvarin
