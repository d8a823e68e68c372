#pragma once
// Whole database files: consistent copies of the live file, and private working copies
// of files handed to us, so a user's file is never opened in place.
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace duvarin {

namespace fs = std::filesystem;

// True when the file begins with the SQLite header "SQLite format 3" and a zero byte.
bool has_sqlite_header(const fs::path& path);

// Writes a consistent snapshot of the database at `source` to `dest` as an ordinary
// single-file database. `dest` is replaced only once the new copy is complete and on
// disk, so a failed copy leaves whatever was there. Throws std::runtime_error naming
// `dest` when the copy cannot be made.
void snapshot_database(const fs::path& source, const fs::path& dest);

// `folder/stem.ext`, or the first of `stem-2.ext`, `stem-3.ext`, ... not yet taken.
fs::path unused_name(const fs::path& folder, const std::string& stem, const std::string& ext);

// True when both paths name the same existing file.
bool same_file(const fs::path& a, const fs::path& b);

// A byte copy of a database file (and its write-ahead log, when one lies beside it) in a
// temporary file of our own, opened read-write; removed again when this goes.
class WorkingCopy {
public:
    // Throws std::runtime_error when the source cannot be read or the copy written.
    WorkingCopy(const fs::path& source, const fs::path& folder);
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    sqlite3* handle() const { return db_; }
    // Runs a query and gives the first column of each row as text.
    std::vector<std::string> column(const std::string& sql);
    // Runs statements; throws std::runtime_error with SQLite's message on failure.
    void exec(const std::string& sql);

private:
    void discard();
    fs::path path_;
    sqlite3* db_ = nullptr;
};

}  // namespace duvarin
