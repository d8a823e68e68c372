/*
 * Checks where the program keeps its data. choose_data_dir() decides from facts handed to it, so
 * the rules of each platform can be tested on any machine, while is_writable() and data_dir() are
 * tried on a real temporary folder.
 */
#include "core/store/paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

TEST(ChooseDataDir, FollowsThePlatformRulesInOrder) {
    struct Case {
        const char* name;
        Platform platform;
        bool app_writable;
        const char* local_app_data;
        const char* expected;
    };
    // On macOS the home folder wins even over a writable program folder. On the others a writable
    // program folder comes first, and only a read-only one brings in LOCALAPPDATA or the home
    // folder.
    const Case cases[] = {
        {"macOS ignores a writable program folder", Platform::MacOS, true, "", "/home/u/.duvarin"},
        {"writable program folder wins", Platform::Other, true, "", "/opt/duvarin"},
        {"windows read-only uses LOCALAPPDATA", Platform::Windows, false, "C:/Users/u/AppData",
         "C:/Users/u/AppData/DuvarinBusinessManager"},
        {"windows without LOCALAPPDATA uses home", Platform::Windows, false, "",
         "/home/u/DuvarinBusinessManager"},
        {"windows writable program folder", Platform::Windows, true, "C:/x", "/opt/duvarin"},
        {"linux read-only uses home", Platform::Other, false, "", "/home/u/.duvarin"},
    };
    for (const Case& c : cases) {
        // The probe is a function that gives the row's answer for whatever path it is asked about,
        // so no folder is touched.
        DirFacts f{c.platform, "/opt/duvarin", "/home/u", c.local_app_data,
                   [&](const fs::path&) { return c.app_writable; }};
        EXPECT_EQ(choose_data_dir(f), fs::path(c.expected)) << c.name;
    }
}

TEST(IsWritable, ProbesAndLeavesNothingBehind) {
    testing::TempStore store(false);
    EXPECT_TRUE(is_writable(store.dir()));
    EXPECT_FALSE(fs::exists(store.dir() / ".write_test"));
    EXPECT_FALSE(is_writable(store.dir() / "missing"));
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the next check.
    std::ofstream(store.dir() / "plain-file") << "x";
    EXPECT_FALSE(is_writable(store.dir() / "plain-file"));
}

TEST(DataDir, TestsUseTheirOwnFolder) {
    testing::TempStore store(false);
    EXPECT_EQ(data_dir(), store.dir());
    EXPECT_EQ(db_path(), store.dir() / "business_manager.db");
}

}  // namespace
}  // namespace duvarin
