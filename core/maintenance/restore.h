#pragma once
// Putting a backup back: checking that a file is one of this program's databases, and
// replacing the live database's content with it.
#include <filesystem>

namespace duvarin {

// Said on a client till, whose data is the Main till's.
inline constexpr const char* CLIENT_RESTORE_REFUSAL =
    "This till works on the Main till's data — restore backups on the Main till itself.";

// Yes when the file starts with the SQLite header and, opened as a database, has a
// `settings` table. Every failure (missing, unreadable, not a database) gives no. The
// file itself is never opened in place, so nothing is written beside it.
bool is_valid_backup(const std::filesystem::path& path);

// Gives no, changing nothing, when the file is not a valid backup or fails SQLite's
// integrity check. Otherwise writes its content into the live database through SQLite's
// backup interface (never a file copy over the open database), brings it to the current
// shape with init_db, and gives yes. This till's own backup days are kept, so the next
// automatic copy does not replace today's copy of the data just replaced.
// Throws UserError on a client till or when the file is the database in use.
bool restore_from(const std::filesystem::path& src_path);

}  // namespace duvarin
