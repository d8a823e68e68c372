// On a till that works on the Main till's data, the whole-file operations would act on
// this device's unused local file (or, for the sample shop, on the shared records).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "core/maintenance/backup.h"
#include "core/maintenance/demo_shop.h"
#include "core/maintenance/erase.h"
#include "core/maintenance/restore.h"
#include "tests/maintenance/maintenance_helpers.h"
#include "core/network/net_config.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/paths.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
namespace fs = std::filesystem;

std::set<std::string> files_in(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out.insert(e.path().lexically_relative(folder).string());
    return out;
}

// The till becomes a client only after the shop is set up, and the checks read the file
// directly: on a client till the store's own statements go to the Main till.
class ClientTillTest : public StoreTest {
protected:
    void SetUp() override {
        backup_ = backup_to(store_.dir() / "backup.db");
        ex("INSERT INTO sales(sale_ref, total) VALUES('S20261201-001', 500)");
    }
    void become_client() {
        std::ofstream(store_.dir() / "network.json")
            << R"({"mode": "client", "host": "192.0.2.1", "port": 8770, "token": "secret"})";
        testing_hooks::forget_net_config();
    }
    fs::path backup_;
};

TEST_F(ClientTillTest, RefusesWholeFileOperationsAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* sentence;
    } cases[] = {
        {"backup", [] { backup_to(data_dir() / "copy.db"); },
         "This till works on the Main till's data — make backups on the Main till itself."},
        {"restore", [this] { restore_from(backup_); },
         "This till works on the Main till's data — restore backups on the Main till itself."},
        {"erase", [] { erase_data(false, "boss"); },
         "This till works on the Main till's data — erase data on the Main till itself."},
        {"demo shop", [] { seed_demo_shop(); },
         "This till works on the Main till's data — open the demo shop sandbox instead, so the "
         "shop's records stay untouched."},
    };
    become_client();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string before = database_content();
        auto files = files_in(store_.dir());
        try {
            c.run();
            ADD_FAILURE() << "not refused";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
        EXPECT_EQ(database_content(), before);
        EXPECT_EQ(files_in(store_.dir()), files);
    }
}

TEST_F(ClientTillTest, MakesNoAutomaticCopy) {
    clock::FixedClock at("2026-12-15T08:00:00");
    become_client();
    EXPECT_FALSE(auto_backup());
    EXPECT_EQ(
        FileDb(db_path()).scalar("SELECT COUNT(*) FROM settings WHERE key='last_auto_backup'"),
        "0");
    EXPECT_FALSE(fs::exists(store_.dir() / "autobackups"));
}

TEST_F(ClientTillTest, ADemoRunOnAClientTillWorksOnItsOwnSandbox) {
    EnvVar demo("DUVARIN_DEMO", "1");
    become_client();
    ex("DELETE FROM sales");
    EXPECT_TRUE(seed_demo_shop());
    EXPECT_EQ(count_rows("products"), 9);
    EXPECT_NO_THROW(erase_data(false, "admin"));
    EXPECT_EQ(count_rows("products"), 0);
}

}  // namespace
}  // namespace duvarin
