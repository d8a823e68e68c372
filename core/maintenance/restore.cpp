#include "core/maintenance/restore.h"

#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/maintenance/database_file.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/lock.h"
#include "core/store/paths.h"
#include "core/store/run_files.h"
#include "core/store/call_history.h"
#include "core/store/schema.h"

namespace duvarin {

namespace {

constexpr const char* kBackupDays[] = {"last_auto_backup", "last_manual_backup"};

bool has_settings_table(WorkingCopy& copy) {
    return !copy.column("SELECT name FROM sqlite_master WHERE type='table' AND name='settings'")
                .empty();
}

// A private copy of the file when it passes every check, else nothing.
std::unique_ptr<WorkingCopy> checked_copy(const fs::path& src, bool full_check) {
    if (!has_sqlite_header(src)) return nullptr;
    try {
        auto copy = std::make_unique<WorkingCopy>(src, db_path().parent_path());
        if (!has_settings_table(*copy)) return nullptr;
        if (full_check) {
            auto result = copy->column("PRAGMA integrity_check");
            if (result.size() != 1 || result.front() != "ok") return nullptr;
        }
        return copy;
    } catch (...) {
        return nullptr;  // unreadable, not a database, or damaged beyond reading
    }
}

int page_size(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        size = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return size;
}

}  // namespace

bool is_valid_backup(const fs::path& path) {
    try {
        return checked_copy(path, false) != nullptr;
    } catch (...) {
        return false;
    }
}

bool restore_from(const fs::path& src_path) {
    require_own_database(CLIENT_RESTORE_REFUSAL);
    fs::path db = db_path();
    if (same_file(src_path, db))
        throw UserError("That is the database in use — choose a backup file to restore.");
    auto copy = checked_copy(src_path, true);
    if (!copy) return false;

    std::lock_guard lock(DB_LOCK());
    Connection live = connect();
    std::optional<std::string> days[2];
    for (int i = 0; i < 2; ++i) days[i] = get_setting(kBackupDays[i]);

    // A live database in WAL mode only takes pages of its own size; an older backup
    // may use another, so the private copy is rebuilt at the live size first.
    copy->exec("PRAGMA journal_mode=DELETE");
    int live_size = page_size(live.handle());
    if (live_size > 0 && page_size(copy->handle()) != live_size)
        copy->exec("PRAGMA page_size=" + std::to_string(live_size) + "; VACUUM");

    sqlite3_backup* backup = sqlite3_backup_init(live.handle(), "main", copy->handle(), "main");
    if (!backup) throw DbError(sqlite3_errmsg(live.handle()), sqlite3_errcode(live.handle()));
    int step = sqlite3_backup_step(backup, -1);
    int rc = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE) throw DbError(sqlite3_errstr(step), step);
    if (rc != SQLITE_OK) throw DbError(sqlite3_errmsg(live.handle()), rc);

    detail::forget_connections();
    init_db();
    // Calls done after the backup was taken are gone with the data they made.
    remember_calls_from_now();
    for (int i = 0; i < 2; ++i) {
        if (days[i])
            set_setting(kBackupDays[i], *days[i]);
        else
            ex("DELETE FROM settings WHERE key=?", {kBackupDays[i]});
    }
    return true;
}

}  // namespace duvarin
