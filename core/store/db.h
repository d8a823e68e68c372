#pragma once
// Store access: every read and write of the business database goes through here.
//
// Each thread keeps one connection of its own, opened on first use (WAL, synchronous
// FULL, 5 s busy time-out) with its prepared statements cached. A statement outside a
// Transaction commits at once; inside one it joins it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/store/value.h"

struct sqlite3;

namespace duvarin {

// A connection used directly (column additions, backups, the erase).
class Connection {
public:
    // Opens (creating when missing) the database file and applies the store's pragmas.
    // Throws DbError with the file's path when it cannot be opened or is not a database.
    static Connection open(const std::filesystem::path& path);
    // Opens an existing file read-only, without changing its journal mode.
    static Connection open_read_only(const std::filesystem::path& path);

    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    ~Connection();

    Rows query(std::string_view sql, const Params& params = {});
    // Runs one writing statement; gives the new row id after an INSERT, else nothing.
    std::optional<std::int64_t> execute(std::string_view sql, const Params& params = {});
    // Runs several statements without parameters.
    void exec_script(std::string_view sql);
    std::int64_t changes() const;
    bool in_transaction() const;
    sqlite3* handle() const;
    const std::filesystem::path& path() const;

    struct Impl;  // opaque: keeps sqlite3.h out of this header

private:
    explicit Connection(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// A new connection to the database file at db_path(); the caller owns it.
Connection connect();

// Runs one statement and returns all its rows.
Rows q(std::string_view sql, const Params& params = {});
// The first row, or nothing.
std::optional<Row> q1(std::string_view sql, const Params& params = {});
// Runs one writing statement; the row id after an INSERT, else nothing.
std::optional<std::int64_t> ex(std::string_view sql, const Params& params = {});

// The stored text of a setting, or nothing when the row is absent.
std::optional<std::string> get_setting(std::string_view key);
// The stored text, or `fallback` when the row is absent (an empty stored value is kept).
std::string get_setting(std::string_view key, std::string_view fallback);
// Stores the value as text: text as is, whole numbers in decimal, reals in their shortest
// form with a decimal point ("0.18", "0.0"). On a client till it goes whole as the declared
// "set_setting" (settings.cpp), which the Main till refuses for the guarded money keys.
void set_setting(std::string_view key, const Value& value);
// The statement itself, on whichever store this thread works on.
void store_setting(std::string_view key, const Value& value);

// Where statements go when this till works on another till's database.
class RemoteStore {
public:
    virtual ~RemoteStore() = default;
    virtual Rows query(std::string_view sql, const Params& params) = 0;
    virtual std::optional<std::int64_t> execute(std::string_view sql, const Params& params) = 0;
    // Runs a declared whole operation there; gives its result (null when it has none).
    virtual nlohmann::ordered_json call(std::string_view name,
                                        const nlohmann::ordered_json& args) = 0;
};
// Routes q and ex to `remote` (nothing routes them back to the local file).
void set_remote_store(std::shared_ptr<RemoteStore> remote);
// True when this thread's q and ex go to another till.
bool store_is_remote();
// The till network names the function that decides the routing from this device's
// settings; the store calls it before each use, so the first statement of any entry point
// already goes where it belongs.
void set_store_router(void (*decide)());

// Keeps this thread's statements on the local file whatever the routing: a till that
// serves others works on its own database even if its settings now say otherwise.
class LocalStoreScope {
public:
    LocalStoreScope();
    ~LocalStoreScope();
    LocalStoreScope(const LocalStoreScope&) = delete;
    LocalStoreScope& operator=(const LocalStoreScope&) = delete;
};

namespace detail {
// This thread's connection to db_path(), opened on first use.
Connection& thread_connection();
// Makes every thread reopen its connection on next use (after the path changed).
void forget_connections();
// True inside a LocalStoreScope on this thread.
bool local_store_pinned();
}  // namespace detail

}  // namespace duvarin
