#pragma once
// Backups of the business database: copies on request, the daily automatic copy with
// its rotation (how long ago the last one was made is core/store/backup_age.h).
#include <filesystem>
#include <optional>

namespace duvarin {

inline constexpr int AUTO_BACKUP_KEEP = 7;
// Said on a client till, whose data is the Main till's.
inline constexpr const char* CLIENT_BACKUP_REFUSAL =
    "This till works on the Main till's data — make backups on the Main till itself.";

// Writes a consistent copy of the database to `dest_path` (replacing a file there only
// once the copy is complete), then records today in `last_manual_backup`, ignoring a
// failure of that. Gives `dest_path`. Throws UserError on a client till, when
// `dest_path` is the database itself, or when there is no database yet; a failing copy
// throws std::runtime_error naming the path.
std::filesystem::path backup_to(const std::filesystem::path& dest_path);

// The daily copy "duvarin_auto_{YYYY-MM-DD}.db" in `dest_dir` (autobackup_dir() when
// empty), keeping the newest `keep` such copies. Gives nothing, copying nothing, on a
// client till, when today's copy was already made, or when the copy fails.
std::optional<std::filesystem::path> auto_backup(const std::filesystem::path& dest_dir = {},
                                                 int keep = AUTO_BACKUP_KEEP);

}  // namespace duvarin
