#include "core/maintenance/backup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/maintenance/database_file.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/paths.h"
#include "core/store/run_files.h"

namespace duvarin {

namespace {

constexpr const char* kAutoPrefix = "duvarin_auto_";

// Keeps the newest `keep` automatic copies; the day in the name sorts them.
void rotate(const fs::path& folder, int keep) {
    std::vector<fs::path> copies;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.starts_with(kAutoPrefix) && it->is_regular_file(ec)) copies.push_back(it->path());
    }
    if (ec) return;
    std::sort(copies.begin(), copies.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    std::size_t keep_n = static_cast<std::size_t>(std::max(keep, 1));  // never the new copy
    for (std::size_t i = 0; i + keep_n < copies.size(); ++i) fs::remove(copies[i], ec);
}

}  // namespace

fs::path backup_to(const fs::path& dest_path) {
    require_own_database(CLIENT_BACKUP_REFUSAL);
    fs::path db = db_path();
    if (!fs::exists(db)) throw UserError("There is no database to back up yet.");
    if (same_file(dest_path, db))
        throw UserError("That is the database in use — choose another name for the backup.");
    snapshot_database(db, dest_path);
    try {
        set_setting("last_manual_backup", clock::today());
    } catch (...) {
        // The copy is made; a busy or read-only settings table must not hide that.
    }
    return dest_path;
}

std::optional<fs::path> auto_backup(const fs::path& dest_dir, int keep) {
    if (store_is_remote()) return std::nullopt;
    std::string today = clock::today();
    if (get_setting("last_auto_backup", "") == today) return std::nullopt;
    fs::path folder = dest_dir.empty() ? autobackup_dir() : dest_dir;
    fs::path copy = folder / (kAutoPrefix + today + ".db");
    try {
        fs::create_directories(folder);
        backup_to(copy);
    } catch (...) {
        return std::nullopt;  // the day stays unmarked, so the next sign-in tries again
    }
    set_setting("last_auto_backup", today);
    rotate(folder, keep);
    return copy;
}

}  // namespace duvarin
