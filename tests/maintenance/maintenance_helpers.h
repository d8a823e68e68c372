#pragma once
// Helpers for the backup, restore, erase and demo tests: looking inside database files
// without going through the store, and switching the demo run on for one scope.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/store/paths.h"

namespace duvarin::testing {

// A database file opened directly, created when missing.
class FileDb {
public:
    explicit FileDb(const std::filesystem::path& path) {
        int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.string());
    }
    ~FileDb() { sqlite3_close_v2(db_); }
    FileDb(const FileDb&) = delete;
    FileDb& operator=(const FileDb&) = delete;

    // The first column of the first row as text ("" when no row).
    std::string scalar(const std::string& sql) {
        sqlite3_stmt* stmt = prepare(sql);
        std::string out;
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string err = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw std::runtime_error(err);
        return out;
    }
    // Every table's schema and rows, as one text.
    std::string content() {
        std::string out;
        sqlite3_stmt* tables =
            prepare("SELECT name, sql FROM sqlite_master WHERE type='table' ORDER BY name");
        while (sqlite3_step(tables) == SQLITE_ROW) {
            std::string name = text(tables, 0);
            out += text(tables, 1) + "\n";
            sqlite3_stmt* rows = prepare("SELECT * FROM \"" + name + "\" ORDER BY rowid");
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(rows); ++i) out += text(rows, i) + "|";
                out += "\n";
            }
            sqlite3_finalize(rows);
        }
        sqlite3_finalize(tables);
        return out;
    }
    void exec(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }

private:
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        return stmt;
    }
    static std::string text(sqlite3_stmt* stmt, int i) {
        const unsigned char* t = sqlite3_column_text(stmt, i);
        return t ? reinterpret_cast<const char*>(t) : "NULL";
    }
    sqlite3* db_ = nullptr;
};

// Every table's schema and rows in the live database file, as one text. Read from the
// file itself, not through the store, whose statements a client till sends elsewhere.
inline std::string database_content() {
    return FileDb(db_path()).content();
}

// Sets an environment variable for one scope (empty `value`: removes it).
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace duvarin::testing
