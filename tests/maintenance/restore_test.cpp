/*
 * Restoring a backup must either put its data wholly in place of the shop's or leave the shop as
 * it was, and these cases test both outcomes. Source files are made by a real backup, by SQL run
 * on a fresh file or as plain bytes, then handed to is_valid_backup or restore_from. Refusals are
 * judged by comparing the whole database content before and after. Successful restores are judged
 * by what the live database then holds: its settings, tables, journal mode and backup dates.
 */
#include "core/maintenance/restore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "core/maintenance/backup.h"
#include "core/sales/sale.h"
#include "core/store/backup_age.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/paths.h"
#include "core/store/transaction.h"
#include "tests/maintenance/maintenance_helpers.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
namespace fs = std::filesystem;

// Directory order is unspecified, so the names go into a set and two listings compare equal when
// the same files are there.
std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

std::set<std::string> live_tables() {
    std::set<std::string> out;
    for (const Row& r : q("SELECT name FROM sqlite_master WHERE type='table'"))
        out.insert(r.text("name"));
    return out;
}

// Handmade and damaged files go in the "made" subfolder, apart from the shop's own database, so a
// listing of that folder changes only if a check writes there.
class RestoreTest : public StoreTest {
protected:
    fs::path dir() const { return store_.dir(); }

    // A backup of this shop with enough rows to span many pages.
    fs::path good_backup(const std::string& name = "good.db") {
        // 400 rows of 300 characters come to at least 120,000 bytes, so the middle of the file
        // lies far from its header and there is room there for 8192 bytes of damage. The rows are
        // committed before the backup is taken.
        in_transaction([] {
            for (int i = 0; i < 400; ++i)
                ex("INSERT INTO expenses(expense_date, description, total) VALUES('2026-12-01', ?, "
                   "1)",
                   {std::string(300, 'e')});
        });
        return backup_to(dir() / name);
    }

    // A database made by hand: `setup` runs on it before it is closed.
    fs::path handmade(const std::string& name, const std::string& setup) {
        fs::path p = dir() / "made" / name;
        fs::create_directories(p.parent_path());
        // The FileDb is a temporary, destroyed at the end of this statement, so callers get a path
        // to a file that this helper no longer holds open.
        FileDb(p).exec(setup);
        return p;
    }

    fs::path text_file(const std::string& name, const std::string& text) {
        fs::path p = dir() / "made" / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

TEST_F(RestoreTest, TellsABackupFromOtherFiles) {
    fs::path good = good_backup();
    // The header case passes the length 16 because the SQLite header string ends in a zero byte,
    // which a plain C string conversion would drop.
    struct Case {
        const char* what;
        fs::path path;
        bool valid;
    } cases[] = {
        {"a backup made here", good, true},
        {"an older copy still in WAL mode",
         handmade("wal.db", "PRAGMA journal_mode=WAL; CREATE TABLE settings(key, value);"), true},
        {"a text file named .db", text_file("notes.db", std::string(5000, 'x')), false},
        {"a database without settings", handmade("other.db", "CREATE TABLE t(x);"), false},
        {"an empty file", text_file("empty.db", ""), false},
        {"the header and nothing more",
         text_file("header.db", std::string("SQLite format 3\0", 16)), false},
        {"a missing file", dir() / "made" / "missing.db", false},
        {"a folder", dir() / "made", false},
    };
    // Listed only after the cases are built, since building them creates the files. Opening a
    // database with SQLite can create a missing file, or leave -wal and -shm files beside one in
    // WAL mode; either would show as an extra name.
    auto before = names_in(dir() / "made");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(is_valid_backup(c.path), c.valid);
    }
    EXPECT_EQ(names_in(dir() / "made"), before) << "nothing is written beside the files checked";
}

TEST_F(RestoreTest, RefusesBadFilesAndChangesNothing) {
    fs::path good = good_backup();
    auto size = fs::file_size(good);

    fs::path corrupted = dir() / "made" / "corrupted.db";
    fs::create_directories(corrupted.parent_path());
    fs::copy_file(good, corrupted);
    {
        // Opening for both reading and writing keeps the existing bytes; writing alone would empty
        // the file first.
        std::fstream f(corrupted, std::ios::in | std::ios::out | std::ios::binary);
        // The damage sits halfway in, so the header stays intact and the file size does not
        // change. Looking at the start or the length would not reveal it.
        f.seekp(static_cast<std::streamoff>(size / 2));
        std::string junk(8192, '\xAB');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    fs::path truncated = dir() / "made" / "truncated.db";
    fs::copy_file(good, truncated);
    // The header survives here too, but it describes a database twice as long as what is left.
    fs::resize_file(truncated, size / 2);

    struct Case {
        const char* what;
        fs::path path;
    } cases[] = {
        {"a corrupted backup", corrupted},
        {"a truncated backup", truncated},
        {"a text file named .db", text_file("notes.db", "hello\n")},
        {"a database without settings", handmade("other.db", "CREATE TABLE t(x);")},
        {"a missing file", dir() / "made" / "missing.db"},
    };
    // The shop moves on after the backup, so a restore would show.
    auto soap = add_product({.name = "Bar soap", .stock = 5});
    complete_sale({line_for(soap, 1)}, {.paid = 1000.0});
    // Taken after the sale and compared after each refusal, so the case that changes something is
    // the one named in the trace.
    std::string before = database_content();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(restore_from(c.path));
        EXPECT_EQ(database_content(), before);
    }
}

TEST_F(RestoreTest, PutsBackupsOfEveryKindBackInPlace) {
    const std::string marker = "INSERT INTO settings VALUES('company_name', 'Restored Shop');";
    const std::string old_layout =
        "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT);" + marker +
        "CREATE TABLE sales(id INTEGER PRIMARY KEY AUTOINCREMENT, sale_ref TEXT, total REAL);"
        "INSERT INTO sales(sale_ref, total) VALUES('S20240101-001', 4000);";
    struct Case {
        const char* what;
        // Files are made by a function, just before their own restore, because each restore
        // replaces the live database. The first case needs that: it backs up the live shop under
        // one name, then changes the name, so finding the old one proves the data came back.
        std::function<fs::path()> make;
    } cases[] = {
        {"a copy made here",
         [&] {
             set_setting("company_name", "Restored Shop");
             fs::path p = backup_to(dir() / "mine.db");
             set_setting("company_name", "Changed since");
             return p;
         }},
        {"an older byte copy in WAL mode",
         [&] { return handmade("wal.db", "PRAGMA journal_mode=WAL;" + old_layout); }},
        {"a file with another page size",
         [&] { return handmade("pages.db", "PRAGMA page_size=8192;" + old_layout); }},
        {"an older layout", [&] { return handmade("old.db", old_layout); }},
    };
    // Taken before any restore. A file with just two tables must still end up with this full set.
    std::set<std::string> full_schema = live_tables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path src = c.make();
        ASSERT_TRUE(restore_from(src));
        EXPECT_EQ(get_setting("company_name", ""), "Restored Shop");
        EXPECT_EQ(live_tables(), full_schema);
        EXPECT_NO_THROW(q("SELECT voided, momo_ref, staff FROM sales"));
        // The handmade layouts have no users table, so in those three cases this row cannot have
        // come from the file.
        EXPECT_TRUE(q1("SELECT 1 FROM users WHERE username='admin'"));
        EXPECT_EQ(q1("PRAGMA integrity_check")->at(0).text(), "ok");
        // The journal mode is stored in the file, and two of the handmade ones never ask for WAL,
        // so the live database must be put back into it after the restore.
        EXPECT_EQ(q1("PRAGMA journal_mode")->at(0).text(), "wal");
        EXPECT_TRUE(fs::exists(src)) << "the backup itself stays";
    }
}

TEST_F(RestoreTest, KeepsThisTillsBackupDaysSoTodaysCopySurvives) {
    fs::path old;
    {
        // The clock is fixed for this block only, so the backup dates from 1 December and the
        // second clock starts after the first has ended.
        clock::FixedClock at("2026-12-01T10:00:00");
        old = backup_to(dir() / "old.db");
    }
    clock::FixedClock at("2026-12-15T08:00:00");
    auto soap = add_product({.name = "Bar soap", .stock = 5});
    complete_sale({line_for(soap, 1)}, {.paid = 1000.0});
    auto todays = auto_backup();
    ASSERT_TRUE(todays);

    ASSERT_TRUE(restore_from(old));
    EXPECT_EQ(count_rows("sales"), 0);
    // The restored settings are from two weeks earlier, yet the date of the last automatic backup
    // must stay at the 15th. If it went back, the next sign-in would make another copy for today,
    // from data without the sale.
    EXPECT_EQ(get_setting("last_auto_backup", ""), "2026-12-15");
    EXPECT_EQ(days_since_backup(), 0);
    EXPECT_FALSE(auto_backup()) << "the next sign-in today";
    // Reads today's copy directly: it must still hold the one sale that the restored shop no
    // longer has.
    EXPECT_EQ(FileDb(*todays).scalar("SELECT COUNT(*) FROM sales"), "1");
}

TEST_F(RestoreTest, RefusesTheDatabaseInUse) {
    std::string before = database_content();
    // An unusable file gives false, but naming the live database itself is an error that is
    // thrown.
    EXPECT_THROW(restore_from(db_path()), UserError);
    EXPECT_EQ(database_content(), before);
}

}  // namespace
}  // namespace duvarin
