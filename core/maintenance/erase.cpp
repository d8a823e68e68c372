#include "core/maintenance/erase.h"

#include <mutex>
#include <set>

#include "core/store/audit.h"
#include "core/store/call_history.h"
#include "core/maintenance/database_file.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/lock.h"
#include "core/store/paths.h"
#include "core/store/run_files.h"

namespace duvarin {

namespace {

void clear_table(Connection& conn, const std::set<std::string>& existing, const char* table) {
    if (!existing.count(table)) return;
    conn.execute(std::string("DELETE FROM ") + table);
    if (existing.count("sqlite_sequence"))
        conn.execute("DELETE FROM sqlite_sequence WHERE name=?", {table});
}

}  // namespace

fs::path erase_data(bool keep_catalogue, const std::string& username) {
    require_own_database(CLIENT_ERASE_REFUSAL);
    std::lock_guard lock(DB_LOCK());
    std::string stamp = clock::format(clock::local_now(), "%Y%m%d-%H%M%S");
    fs::path safety = unused_name(data_dir(), run_file_prefix() + "before-erase-" + stamp, ".db");

    Connection conn = connect();
    // The write lock is taken before the copy, so a sale from another till lands either
    // in the copy or after the erase, never in neither.
    conn.exec_script("BEGIN IMMEDIATE");
    try {
        snapshot_database(conn.path(), safety);
        std::set<std::string> existing;
        for (const Row& r : conn.query("SELECT name FROM sqlite_master WHERE type='table'"))
            existing.insert(r.at(0).text());
        for (const char* table : ERASE_ACTIVITY_TABLES) clear_table(conn, existing, table);
        if (!keep_catalogue)
            for (const char* table : ERASE_CATALOGUE_TABLES) clear_table(conn, existing, table);
        conn.execute(
            "INSERT INTO settings(key, value) VALUES('last_manual_backup', ?) "
            "ON CONFLICT(key) DO UPDATE SET value=excluded.value",
            {clock::today()});
        // A call another till sent before the erase is never answered "not done".
        conn.execute(
            "INSERT INTO settings(key, value) VALUES(?, ?) "
            "ON CONFLICT(key) DO UPDATE SET value=excluded.value",
            {std::string(CALLS_KNOWN_SINCE), std::to_string(clock::seconds_now())});
        conn.exec_script("COMMIT");
    } catch (...) {
        try {
            if (conn.in_transaction()) conn.exec_script("ROLLBACK");
        } catch (...) {
        }
        throw;
    }
    try {
        conn.exec_script("VACUUM");
    } catch (...) {
        // Only compaction; the erase itself is committed and must be reported as done.
    }
    log_audit(username, "Data erased", keep_catalogue ? "kept catalogue" : "full blank slate");
    return safety;
}

}  // namespace duvarin
