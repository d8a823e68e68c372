/*
 * Makes copies of a live store and opens them as separate databases to see what they hold. Manual
 * copies are checked for content, for replacing an existing file, for failing without leftovers
 * and for staying consistent while another thread sells. Automatic copies go through the same
 * store but are tied to the day: a setting records the date of the last one, which decides whether
 * another is due, and older copies are thinned out. Fixed clocks give the dates in file names and
 * settings known values.
 */
#include "core/maintenance/backup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "tests/maintenance/maintenance_helpers.h"
#include "core/sales/sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/paths.h"
#include "core/store/transaction.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
namespace fs = std::filesystem;

class BackupTest : public StoreTest {
protected:
    fs::path dir() const { return store_.dir(); }
};

// Binary mode keeps the bytes as they are on disk; a file that can't be opened gives an empty
// string.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(BackupTest, CopyIsAnOrdinaryDatabaseWithEverything) {
    clock::FixedClock at("2026-12-15T10:00:00");
    auto soap = add_product({.name = "Bar soap", .price = 2500, .stock = 10});
    complete_sale({line_for(soap, 2)}, {.paid = 5000.0});

    fs::path dest = dir() / "copy.db";
    EXPECT_EQ(backup_to(dest), dest);

    std::string head = bytes_of(dest).substr(0, 20);
    // An SQLite file starts with 16 bytes of text including the closing zero, so the length is
    // passed to keep that zero in the string.
    EXPECT_EQ(head.substr(0, 16), std::string("SQLite format 3\0", 16));
    // Byte 18 of the SQLite header is the write version: 1 for a rollback journal, 2 for a
    // write-ahead log.
    EXPECT_EQ(head[18], 1) << "a single file, not one that needs a write-ahead log";
    EXPECT_FALSE(fs::exists(dir() / "copy.db-wal"));
    FileDb copy(dest);
    EXPECT_EQ(copy.scalar("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(copy.scalar("SELECT COUNT(*) FROM sales"), "1");
    // 10 in stock less the 2 sold; the column holds a real number, hence the decimal.
    EXPECT_EQ(copy.scalar("SELECT stock_qty FROM products"), "8.0");
    EXPECT_EQ(get_setting("last_manual_backup", ""), "2026-12-15");
}

TEST_F(BackupTest, ReplacesAFileAlreadyThere) {
    fs::path dest = dir() / "copy.db";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // copy starts.
    std::ofstream(dest) << "yesterday's notes";
    backup_to(dest);
    FileDb copy(dest);
    EXPECT_EQ(copy.scalar("SELECT value FROM settings WHERE key='company_name'"), "My Business");
}

TEST_F(BackupTest, FailingCopyIsReportedAndLeavesWhatWasThere) {
    // The inner folder keeps the outer one from being empty, so it can't simply be removed or
    // replaced by a file.
    fs::create_directories(dir() / "folder" / "inner");
    struct Case {
        const char* what;
        fs::path dest;
    } cases[] = {
        {"a folder that does not exist", dir() / "missing" / "copy.db"},
        {"a folder in the way", dir() / "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            backup_to(c.dest);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The message must name the destination, so the user can tell which path failed.
            EXPECT_NE(std::string(e.what()).find(c.dest.string()), std::string::npos) << e.what();
        }
        // A failed copy must not record a date, or the shop would appear to have a backup it
        // lacks.
        EXPECT_FALSE(get_setting("last_manual_backup"));
    }
    EXPECT_TRUE(fs::exists(dir() / "folder" / "inner"));
    for (const auto& entry : fs::directory_iterator(dir()))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos)
            << "left behind: " << entry.path();
}

TEST_F(BackupTest, RefusesToCopyOntoTheDatabaseItself) {
    std::string before = database_content();
    EXPECT_THROW(backup_to(db_path()), UserError);
    EXPECT_EQ(database_content(), before);
}

// Sales keep coming from another thread while copies are made: each copy must be a
// complete database holding every sale committed before it began, and no half sale.
TEST_F(BackupTest, CopyDuringSalesHoldsEverySaleCommittedBeforeIt) {
    // A stock of a million outlasts the writer, and since each sale takes one, the units missing
    // from stock equal the number of sales.
    auto soda = add_product({.name = "Soda", .price = 2000, .stock = 1e6});
    CartLine line = line_for(soda, 1);
    in_transaction([] {  // a file of some size, so a copy takes a while
        for (int i = 0; i < 3000; ++i)
            ex("INSERT INTO expenses(expense_date, category, description, total) "
               "VALUES('2026-12-01', 'Supplies', ?, 100)",
               {std::string(200, 'x')});
    });

    std::atomic<bool> stop{false}, failed{false};
    std::atomic<int> written{0};
    // Destroying a thread that is still joinable ends the program, so this stops and joins the
    // writer on the way out. It is declared after the thread and therefore destroyed before it.
    struct StopWriter {  // also when a check below throws
        std::atomic<bool>& stop;
        std::thread& thread;
        ~StopWriter() {
            stop = true;
            if (thread.joinable()) thread.join();
        }
    };
    // An exception leaving a thread's function would end the whole program, so it is turned into a
    // flag that the main thread checks.
    std::thread writer([&] {
        try {
            while (!stop) {
                complete_sale({line}, {.paid = 2000.0});
                ++written;
            }
        } catch (...) {
            failed = true;
        }
    });
    StopWriter guard{stop, writer};

    // Each round waits for four more sales, so round 3 starts after at least 12. Checking the
    // failure flag in both loops keeps a dead writer from hanging the test.
    for (int round = 1; round <= 4 && !failed; ++round) {
        while (written < round * 4 && !failed) std::this_thread::yield();
        // Read before the copy begins, so these sales must be in it; later ones may or may not be.
        // Ids run from 1 without gaps, so the highest id is also the count.
        std::int64_t committed = q1("SELECT MAX(id) AS n FROM sales")->integer("n");
        fs::path dest = backup_to(dir() / ("copy" + std::to_string(round) + ".db"));

        FileDb copy(dest);
        EXPECT_EQ(copy.scalar("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(
            copy.scalar("SELECT COUNT(*) FROM sales WHERE id <= " + std::to_string(committed)),
            std::to_string(committed));
        // A sale without items would mean the copy caught a sale halfway through.
        EXPECT_EQ(copy.scalar("SELECT COUNT(*) FROM sales s WHERE NOT EXISTS "
                              "(SELECT 1 FROM sale_items i WHERE i.sale_id = s.id)"),
                  "0");
        // Stock and sales must come from the same moment: with 20 sales in the copy, its stock
        // must be 999,980.
        EXPECT_EQ(copy.scalar("SELECT CAST(1000000 - stock_qty AS INTEGER) FROM products"),
                  copy.scalar("SELECT COUNT(*) FROM sales"));
    }
    stop = true;
    // Joining first makes the checks below final; the guard then finds nothing left to join.
    writer.join();
    EXPECT_FALSE(failed);
    EXPECT_GE(written, 16);
}

class AutoBackupTest : public BackupTest {
protected:
    fs::path autos() const { return dir() / "autobackups"; }
};

// The inner block ends the first day's clock before the next day's is set.
TEST_F(AutoBackupTest, OneCopyADay) {
    {
        clock::FixedClock at("2026-12-15T08:00:00");
        auto first = auto_backup();
        ASSERT_TRUE(first);
        EXPECT_EQ(*first, autos() / "duvarin_auto_2026-12-15.db");
        EXPECT_TRUE(fs::exists(*first));
        EXPECT_EQ(get_setting("last_auto_backup", ""), "2026-12-15");
        // An automatic copy also counts as the last manual one.
        EXPECT_EQ(get_setting("last_manual_backup", ""), "2026-12-15");
        EXPECT_FALSE(auto_backup()) << "a second sign-in the same day";
    }
    clock::FixedClock next("2026-12-16T08:00:00");
    auto second = auto_backup();
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, autos() / "duvarin_auto_2026-12-16.db");
    EXPECT_EQ(get_setting("last_auto_backup", ""), "2026-12-16");
}

// Eight old copies and today's make nine, so keeping seven drops the 1st and 2nd of December. The
// notes and the differently named database don't count towards the seven.
TEST_F(AutoBackupTest, KeepsTheSevenNewestAndLeavesOtherFilesAlone) {
    fs::create_directories(autos());
    for (int day = 1; day <= 8; ++day)
        std::ofstream(autos() / ("duvarin_auto_2026-12-0" + std::to_string(day) + ".db")) << "old";
    std::ofstream(autos() / "notes.txt") << "mine";
    std::ofstream(autos() / "my_copy.db") << "mine";

    clock::FixedClock at("2026-12-15T08:00:00");
    ASSERT_TRUE(auto_backup());

    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(autos())) left.insert(e.path().filename().string());
    EXPECT_EQ(left,
              (std::set<std::string>{"duvarin_auto_2026-12-03.db", "duvarin_auto_2026-12-04.db",
                                     "duvarin_auto_2026-12-05.db", "duvarin_auto_2026-12-06.db",
                                     "duvarin_auto_2026-12-07.db", "duvarin_auto_2026-12-08.db",
                                     "duvarin_auto_2026-12-15.db", "notes.txt", "my_copy.db"}));
}

TEST_F(AutoBackupTest, FailedCopyLeavesTheDayUnmarkedForTheNextTry) {
    clock::FixedClock at("2026-12-15T08:00:00");
    std::ofstream(dir() / "blocked") << "a file where the folder should be";
    // Failure comes back as an empty result rather than an exception. As the day stays unmarked,
    // the call below can still make today's copy in the usual folder.
    EXPECT_FALSE(auto_backup(dir() / "blocked"));
    EXPECT_FALSE(get_setting("last_auto_backup"));
    EXPECT_TRUE(auto_backup());
}

}  // namespace
}  // namespace duvarin
