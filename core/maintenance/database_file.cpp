/*
 * Copies whole SQLite databases by way of temporary files. A snapshot is written to a hidden file
 * beside its destination, flushed, and renamed into place, in that order, so the destination holds
 * either the old file or the complete new one. A working copy duplicates the file and its log,
 * opens the duplicate, and deletes it with its side files when destroyed. Failures in either path
 * clean up first and then throw with a readable reason.
 */
#include "core/maintenance/database_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "core/store/db.h"

namespace duvarin {

namespace {

constexpr std::array<char, 16> kHeader = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                          'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// An empty file of our own beside the others, named after `hint` and hidden.
fs::path make_temp_file(const fs::path& folder, const std::string& hint) {
    // mkstemp replaces the six X's in this string with a unique ending and creates the file, so
    // the string then holds the real name.
    std::string tmpl = (folder / ("." + hint + "-XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) throw std::system_error(errno, std::generic_category());
    ::close(fd);
    return tmpl;
}

// Flushes a file (or a folder's entries) to the disk.
void sync_path(const fs::path& path, bool folder) {
    int fd = ::open(path.c_str(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) {
        if (folder) return;  // some file systems do not let a folder be opened; not fatal
        throw std::system_error(errno, std::generic_category());
    }
    int rc = ::fsync(fd);
    // Saved before close, which may overwrite errno.
    int err = errno;
    ::close(fd);
    if (rc != 0 && !folder) throw std::system_error(err, std::generic_category());
}

void remove_quietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

std::string reason_of(const std::exception& e) {
    // Just the system's message is taken, because what() on a filesystem error also carries the
    // paths, which callers already name.
    if (auto* fe = dynamic_cast<const fs::filesystem_error*>(&e)) return fe->code().message();
    if (auto* se = dynamic_cast<const std::system_error*>(&e)) return se->code().message();
    return e.what();
}

}  // namespace

bool has_sqlite_header(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::array<char, 16> head{};
    in.read(head.data(), head.size());
    // A file shorter than 16 bytes fails the count, whatever it holds.
    return in.gcount() == static_cast<std::streamsize>(head.size()) && head == kHeader;
}

void snapshot_database(const fs::path& source, const fs::path& dest) {
    fs::path folder = dest.has_parent_path() ? dest.parent_path() : fs::path(".");
    fs::path tmp;
    try {
        // The same folder keeps the later rename within one file system, where it replaces the
        // destination in one step.
        tmp = make_temp_file(folder, dest.filename().string() + ".partial");
        {
            // VACUUM INTO reads one snapshot, so writers carry on and nothing half-written
            // gets in; the result is a compact file in rollback-journal mode.
            Connection src = Connection::open_read_only(source);
            // VACUUM INTO accepts an existing target only when it is empty, as the new temporary
            // file is.
            src.execute("VACUUM INTO ?", {tmp.string()});
        }
        // The contents reach the disk before the name does; the other way round, a power cut could
        // leave the final name on an incomplete file.
        sync_path(tmp, false);
        fs::rename(tmp, dest);
        sync_path(folder, true);
    } catch (const std::exception& e) {
        if (!tmp.empty()) remove_quietly(tmp);
        throw std::runtime_error("Could not write the backup " + dest.string() + " (" +
                                 reason_of(e) + ").");
    }
}

fs::path unused_name(const fs::path& folder, const std::string& stem, const std::string& ext) {
    fs::path candidate = folder / (stem + ext);
    // symlink_status does not follow links, so a link whose target is gone still counts as taken.
    // With "a.db" and "a-2.db" present, the result is "a-3.db".
    for (int n = 2; fs::exists(fs::symlink_status(candidate)); ++n)
        candidate = folder / (stem + "-" + std::to_string(n) + ext);
    return candidate;
}

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

WorkingCopy::WorkingCopy(const fs::path& source, const fs::path& folder) {
    try {
        path_ = make_temp_file(folder, "backup-check");
        // Overwriting is needed because the temporary file already exists, empty.
        fs::copy_file(source, path_, fs::copy_options::overwrite_existing);
        fs::path wal = source;
        wal += "-wal";
        if (fs::is_regular_file(wal)) {
            // SQLite looks for the log under the database's full name plus "-wal", so the copy's
            // log must follow the copy's name; without it, changes not yet in the main file would
            // be missing.
            fs::path own_wal = path_;
            own_wal += "-wal";
            fs::copy_file(wal, own_wal, fs::copy_options::overwrite_existing);
        }
    } catch (const std::exception& e) {
        discard();
        throw std::runtime_error("Could not read " + source.string() + " (" + reason_of(e) + ").");
    }
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, so the message is read before
        // discard closes it. The destructor does not run when a constructor throws, hence the
        // explicit call.
        std::string msg = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        discard();
        throw std::runtime_error(msg);
    }
}

WorkingCopy::~WorkingCopy() {
    discard();
}

void WorkingCopy::discard() {
    // Closed before the files go, and both members are reset, so a second call does nothing.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    if (path_.empty()) return;
    // The empty suffix is the database file itself; the others are SQLite's side files, which may
    // not exist.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::path p = path_;
        p += suffix;
        remove_quietly(p);
    }
    path_.clear();
}

std::vector<std::string> WorkingCopy::column(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    std::vector<std::string> out;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt, 0);
        // A NULL becomes an empty string, so the two look the same to the caller.
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    // The message is copied before finalize, and the statement is released before any throw for a
    // failed step.
    std::string msg = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(msg);
    return out;
}

void WorkingCopy::exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        // SQLite allocated this text, so it is copied first and then freed with sqlite3_free.
        std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

}  // namespace duvarin
