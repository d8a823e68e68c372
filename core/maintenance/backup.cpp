#include "core/maintenance/backup.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/maintenance/database_file.h"
#include "core/maintenance/run_files.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/paths.h"

namespace duvarin {

namespace {

constexpr const char* kAutoPrefix = "duvarin_auto_";

std::optional<std::chrono::sys_days> parse_day(const std::string& text) {
    unsigned y = 0, m = 0, d = 0;
    int used = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
        std::sscanf(text.c_str(), "%4u-%2u-%2u%n", &y, &m, &d, &used) != 3 || used != 10)
        return std::nullopt;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    std::chrono::year_month_day ymd{std::chrono::year(static_cast<int>(y)), std::chrono::month(m),
                                    std::chrono::day(d)};
    if (!ymd.ok()) return std::nullopt;
    return std::chrono::sys_days(ymd);
}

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

int days_since_backup() {
    std::string later =
        std::max(get_setting("last_auto_backup", ""), get_setting("last_manual_backup", ""));
    auto last = parse_day(later);
    auto today = parse_day(clock::today());
    if (later.empty() || !last || !today) return 999;
    return static_cast<int>((*today - *last).count());
}

}  // namespace duvarin
