/*
 * Checks that a demo run and the business can share one data directory, and that the program can
 * restart itself from one into the other. Which run this is depends on environment variables, so
 * the tests set them for a scope, compare the list built for the next start, or fork a child that
 * really restarts. The fork is needed because a successful restart replaces the calling process.
 * Either way, the test process must keep its own environment.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/maintenance/backup.h"
#include "core/maintenance/erase.h"
#include "core/maintenance/relaunch.h"
#include "core/network/net_config.h"
#include "core/sales/receipt.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/paths.h"
#include "core/store/run_files.h"
#include "core/store/schema.h"
#include "tests/maintenance/maintenance_helpers.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DemoRunTest : public StoreTest {
protected:
    fs::path dir() const { return store_.dir(); }
};

// The business and the demo run share the data directory; on the same day with the
// same sale reference, neither run's files replace the other's.
TEST_F(DemoRunTest, KeepsItsFilesApartFromTheBusiness) {
    // One fixed time for both runs makes their file names clash unless the folder or a prefix sets
    // them apart.
    clock::FixedClock at("2026-12-15T10:00:00");
    auto business_copy = auto_backup();
    auto business_receipt = save_receipt_file("business receipt", "S20261215-001");
    auto business_safety = erase_data();
    ASSERT_TRUE(business_copy);
    // Kept before the demo run starts, so an overwritten copy shows up later as different bytes.
    std::string business_bytes = read_all(*business_copy);

    // From here the process acts as the demo run: the variable is set, the store is pointed at the
    // demo database, and its tables are created before anything is written.
    EnvVar demo("DUVARIN_DEMO", "1");
    testing_hooks::set_db_path(demo_db_path());
    init_db();
    auto demo_copy = auto_backup();
    auto demo_receipt = save_receipt_file("demo receipt", "S20261215-001");
    auto demo_safety = erase_data();

    ASSERT_TRUE(demo_copy);
    EXPECT_EQ(*business_copy, dir() / "autobackups" / "duvarin_auto_2026-12-15.db");
    EXPECT_EQ(*demo_copy, dir() / "demo_autobackups" / "duvarin_auto_2026-12-15.db");
    EXPECT_EQ(business_receipt, dir() / "receipts" / "S20261215-001.txt");
    EXPECT_EQ(demo_receipt, dir() / "demo_receipts" / "S20261215-001.txt");
    EXPECT_EQ(business_safety, dir() / "before-erase-20261215-100000.db");
    // The safety copies share the data directory itself, so a prefix separates them instead of a
    // folder.
    EXPECT_EQ(demo_safety, dir() / "demo_before-erase-20261215-100000.db");

    EXPECT_EQ(read_all(*business_copy), business_bytes);
    EXPECT_EQ(read_all(business_receipt), "business receipt");
    EXPECT_TRUE(fs::exists(business_safety));
}

// Takes its own copy to sort, since the order of environment entries does not matter to the
// comparison.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(DemoRunTest, RestartEnvironment) {
    const std::string demo_db = "DUVARIN_DB=" + (dir() / "demo_shop.db").string();
    struct Case {
        const char* what;
        bool demo;
        // The environment going in and the one expected out. Entering the demo moves a named
        // business database into DUVARIN_BUSINESS_DB, and leaving moves it back. Entering again
        // must not put the demo database in that place. DUVARIN_DBX stays, showing that names are
        // matched whole and not by their beginning.
        std::vector<std::string> current, next;
    } cases[] = {
        {"entering",
         true,
         {"PATH=/bin", "HOME=/h"},
         {"PATH=/bin", "HOME=/h", demo_db, "DUVARIN_DEMO=1"}},
        {"entering from a business database named by DUVARIN_DB",
         true,
         {"PATH=/bin", "DUVARIN_DB=/srv/shop.db"},
         {"PATH=/bin", demo_db, "DUVARIN_DEMO=1", "DUVARIN_BUSINESS_DB=/srv/shop.db"}},
        {"leaving", false, {"PATH=/bin", demo_db, "DUVARIN_DEMO=1"}, {"PATH=/bin"}},
        {"leaving back to the named business database",
         false,
         {"PATH=/bin", demo_db, "DUVARIN_DEMO=1", "DUVARIN_BUSINESS_DB=/srv/shop.db"},
         {"PATH=/bin", "DUVARIN_DB=/srv/shop.db"}},
        {"entering twice keeps the business database",
         true,
         {demo_db, "DUVARIN_DEMO=1", "DUVARIN_BUSINESS_DB=/srv/shop.db"},
         {demo_db, "DUVARIN_DEMO=1", "DUVARIN_BUSINESS_DB=/srv/shop.db"}},
        {"an empty DUVARIN_DB means the default database",
         true,
         {"DUVARIN_DB=", "DUVARIN_DEMO=0", "DUVARIN_DBX=1"},
         {"DUVARIN_DBX=1", demo_db, "DUVARIN_DEMO=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sorted(relaunch_environment(c.demo, c.current)), sorted(c.next));
    }
}

// The restart replaces the process; `env` stands in for the program to show what the
// new start receives.
TEST_F(DemoRunTest, RestartsWithTheDemoEnvironment) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        // A successful restart does not return. If it fails, the child must leave at once with
        // 127, or it would carry on running the tests as a second process.
        try {
            relaunch_program("/usr/bin/env", true);
        } catch (...) {
        }
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buf[4096];
    // Reading ends when no write end of the pipe is open, which is why the parent closes its own
    // first. The output is drained before waiting, so a full pipe can't block the child.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Zero comes from the started program; a failed restart would give 127.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The newlines on both sides make this match a whole line, not part of a longer name or value.
    EXPECT_NE(out.find("\nDUVARIN_DEMO=1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("DUVARIN_DB=" + (dir() / "demo_shop.db").string() + "\n"),
              std::string::npos);
    EXPECT_FALSE(is_demo_run()) << "this process's environment stays as it was";
}

TEST_F(DemoRunTest, AFailedRestartIsReportedAndChangesNothing) {
    // Runs without a fork, since a failed restart returns to the caller as an exception. The
    // checks below then show that the demo variables did not leak into this process.
    EXPECT_THROW(relaunch_program(dir() / "no-such-program", true), std::runtime_error);
    EXPECT_FALSE(is_demo_run());
    EXPECT_EQ(env_or_empty("DUVARIN_DB"), "");
}

}  // namespace
}  // namespace duvarin
