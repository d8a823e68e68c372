/*
 * Runs SQL on SQLite, or passes it to the Main till. q and ex ask remote() on every call; when it
 * gives nothing they use the calling thread's own connection, opened at first use and reopened
 * once forget_connections has raised the generation. Under a connection, Impl::prepare hands out a
 * cached statement and Impl::run binds, steps and resets it. The remote store, the router and the
 * generation are shared by all threads, while the connection and the count of local pins belong to
 * one thread.
 */
#include "core/store/db.h"

#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/paths.h"
#include "core/store/sqlite_binding.h"

namespace duvarin {

namespace {

using sqlite_detail::bind_params;
using sqlite_detail::column_value;
using sqlite_detail::fail;

constexpr std::size_t kMaxCachedStatements = 256;

struct CachedStatement {
    sqlite3_stmt* stmt = nullptr;
    // Shared by the rows the statement returns, so the names are not copied into each; filled when
    // a first row arrives.
    std::shared_ptr<const std::vector<std::string>> columns;
};

// `word` must be in capitals, as only the SQL's letters are raised. Leading blanks are skipped,
// comments are not.
bool starts_with_word(std::string_view sql, std::string_view word) {
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    if (sql.size() - i < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(sql[i + k])) != word[k]) return false;
    return true;
}

}  // namespace

struct Connection::Impl {
    sqlite3* db = nullptr;
    std::filesystem::path path;
    std::unordered_map<std::string, CachedStatement> cache;

    ~Impl() {
        // Statements go before the connection: sqlite3_close_v2 keeps a connection alive while any
        // of its statements remains.
        for (auto& [sql, c] : cache) sqlite3_finalize(c.stmt);
        if (db) sqlite3_close_v2(db);
    }

    // The cache goes by the exact text, so SQL with values written into it fills the cache where
    // parameters would reuse one entry. The reference returned is good until a later call empties
    // the cache.
    CachedStatement& prepare(std::string_view sql) {
        std::string key(sql);
        auto it = cache.find(key);
        if (it != cache.end()) return it->second;
        if (cache.size() >= kMaxCachedStatements) {
            for (auto& [s, c] : cache) sqlite3_finalize(c.stmt);
            cache.clear();
        }
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v3(db, key.c_str(), static_cast<int>(key.size()),
                                    SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
        if (rc != SQLITE_OK) fail(db, rc);
        // SQLite reports success with no statement for text that is blank or only a comment.
        if (!stmt) throw DbError("empty statement", SQLITE_MISUSE);
        // `tail` is where SQLite stopped reading. "SELECT 1; " passes, while "SELECT 1; DELETE
        // FROM t" is refused before anything has run.
        for (const char* t = tail; t && *t; ++t) {
            if (!std::isspace(static_cast<unsigned char>(*t)) && *t != ';') {
                sqlite3_finalize(stmt);
                throw DbError("You can only execute one statement at a time.", SQLITE_MISUSE);
            }
        }
        return cache.emplace(std::move(key), CachedStatement{stmt, nullptr}).first->second;
    }

    // Steps a prepared statement to the end, collecting rows when asked.
    void run(std::string_view sql, const Params& params, Rows* out) {
        CachedStatement& c = prepare(sql);
        sqlite3_stmt* stmt = c.stmt;
        // Resets on every way out, exceptions included. A statement left part way would keep its
        // read transaction open, and old bindings would linger in the cached statement.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{stmt};
        bind_params(db, stmt, params);
        for (;;) {
            int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fail(db, rc);
            // Without a place for rows the statement is still stepped to its end, so its whole
            // effect takes place.
            if (!out) continue;
            int n = sqlite3_column_count(stmt);
            // Looked at after the step, because SQLite may prepare the statement again there when
            // the schema has changed, and a SELECT * can then have another number of columns. Rows
            // already handed out keep the old list.
            if (!c.columns || static_cast<int>(c.columns->size()) != n) {
                auto cols = std::make_shared<std::vector<std::string>>();
                for (int i = 0; i < n; ++i) cols->emplace_back(sqlite3_column_name(stmt, i));
                c.columns = std::move(cols);
            }
            std::vector<Value> values;
            values.reserve(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i) values.push_back(column_value(stmt, i));
            out->emplace_back(c.columns, std::move(values));
        }
    }
};

Connection::Connection(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;
Connection::~Connection() = default;

namespace {
// SQL may come from other tills: the settings SQLite documents for SQL from outside. No
// schema tricks, no FTS3 tokenizer pointers, no extensions, no functions called from the
// schema, and limits well above anything this program stores.
void harden(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // LENGTH bounds a single text, blob or row, here 32 MiB; SQL_LENGTH bounds one statement, here
    // 1 MiB.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 32 * 1024 * 1024);
    sqlite3_limit(db, SQLITE_LIMIT_SQL_LENGTH, 1024 * 1024);
    sqlite3_limit(db, SQLITE_LIMIT_COLUMN, 500);
    sqlite3_limit(db, SQLITE_LIMIT_EXPR_DEPTH, 200);
}

std::unique_ptr<Connection::Impl> open_impl(const std::filesystem::path& path, int flags) {
    auto impl = std::make_unique<Connection::Impl>();
    impl->path = path;
    int rc = sqlite3_open_v2(path.c_str(), &impl->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and which ~Impl
        // closes as the exception leaves. Without a handle only the code can be put into words.
        std::string msg = impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(rc);
        throw DbError("Cannot open the database " + path.string() + ": " + msg, rc);
    }
    sqlite3_extended_result_codes(impl->db, 1);
    // Waits up to 5 seconds for another connection's lock before reporting the database busy.
    sqlite3_busy_timeout(impl->db, 5000);
    harden(impl->db);
    return impl;
}
}  // namespace

Connection Connection::open(const std::filesystem::path& path) {
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use one at
    // the same time; thread_connection gives each thread its own.
    Connection c(open_impl(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE |
                                     SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE));
    // SQLite puts off reading the file until it is needed, so one that is not a database fails
    // here rather than at the open; the message is rebuilt to name the path.
    try {
        // WAL lets readers go on while one connection writes, and FULL syncs the log at each
        // commit so that a committed change survives a power cut.
        c.query("PRAGMA journal_mode=WAL");
        c.exec_script("PRAGMA synchronous=FULL");
    } catch (const DbError& e) {
        throw DbError("Cannot open the database " + path.string() + ": " + e.what(), e.code());
    }
    return c;
}

Connection Connection::open_read_only(const std::filesystem::path& path) {
    return Connection(open_impl(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX));
}

Rows Connection::query(std::string_view sql, const Params& params) {
    Rows rows;
    impl_->run(sql, params, &rows);
    return rows;
}

std::optional<std::int64_t> Connection::execute(std::string_view sql, const Params& params) {
    impl_->run(sql, params, nullptr);
    // SQLite remembers the last rowid across statements, so after an UPDATE, or an INSERT OR
    // IGNORE that added nothing, it would be that of an earlier insert.
    if ((starts_with_word(sql, "INSERT") || starts_with_word(sql, "REPLACE")) &&
        sqlite3_changes(impl_->db) > 0)
        return sqlite3_last_insert_rowid(impl_->db);
    return std::nullopt;
}

void Connection::exec_script(std::string_view sql) {
    // sqlite3_exec needs text that ends in a zero byte, which a string_view does not promise.
    std::string s(sql);
    char* err = nullptr;
    int rc = sqlite3_exec(impl_->db, s.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw DbError(msg, rc);
    }
}

std::int64_t Connection::changes() const { return sqlite3_changes64(impl_->db); }
// Autocommit is off from BEGIN until COMMIT or ROLLBACK.
bool Connection::in_transaction() const { return !sqlite3_get_autocommit(impl_->db); }
sqlite3* Connection::handle() const { return impl_->db; }
const std::filesystem::path& Connection::path() const { return impl_->path; }

Connection connect() { return Connection::open(db_path()); }

// ---- the thread's connection and routing ----

namespace {
std::atomic<std::uint64_t> g_generation{1};
std::mutex g_remote_mutex;
std::shared_ptr<RemoteStore> g_remote;

struct ThreadConnection {
    std::uint64_t generation = 0;
    std::optional<Connection> conn;
};
thread_local ThreadConnection t_conn;
// A count rather than a flag, so LocalStoreScope can nest: the thread stays local until the
// outermost one ends.
thread_local int t_local_pins = 0;

std::atomic<void (*)()> g_router{nullptr};

// A pinned thread skips even the router. The router runs before the mutex is taken, so it may call
// set_remote_store without deadlock. The caller gets its own shared_ptr, which keeps the store
// alive through a call even if another thread replaces it.
std::shared_ptr<RemoteStore> remote() {
    if (t_local_pins > 0) return nullptr;
    if (auto decide = g_router.load()) decide();
    std::lock_guard lock(g_remote_mutex);
    return g_remote;
}
}  // namespace

namespace detail {
Connection& thread_connection() {
    std::uint64_t gen = g_generation.load();
    if (!t_conn.conn || t_conn.generation != gen) {
        // Reopening now would drop the open transaction and send its remaining statements to
        // another connection, so the call fails instead.
        if (t_conn.conn && t_conn.conn->in_transaction())
            throw DbError("the database changed during a transaction", SQLITE_MISUSE);
        // The old connection closes before the new one opens. If opening throws, none is left and
        // the next call tries again.
        t_conn.conn.reset();
        t_conn.conn.emplace(connect());
        t_conn.generation = gen;
    }
    return *t_conn.conn;
}
// One thread cannot reach another's thread_local connection, so raising the number makes each
// replace its own at its next use.
void forget_connections() { ++g_generation; }
bool local_store_pinned() { return t_local_pins > 0; }
}  // namespace detail

bool store_is_remote() { return remote() != nullptr; }
LocalStoreScope::LocalStoreScope() { ++t_local_pins; }
LocalStoreScope::~LocalStoreScope() { --t_local_pins; }

void set_store_router(void (*decide)()) { g_router.store(decide); }

namespace detail {
bool operations_forwarded() { return store_is_remote(); }

WireJson forward_operation(std::string_view name, WireJson args) {
    // The route is asked for again and may have changed since operations_forwarded; the pointer
    // tested is the one the call uses.
    auto r = remote();
    if (!r) throw std::logic_error("no Main till to send " + std::string(name) + " to");
    return r->call(name, args);
}
}  // namespace detail

void set_remote_store(std::shared_ptr<RemoteStore> r) {
    std::lock_guard lock(g_remote_mutex);
    g_remote = std::move(r);
}

Rows q(std::string_view sql, const Params& params) {
    if (auto r = remote()) return r->query(sql, params);
    return detail::thread_connection().query(sql, params);
}

std::optional<Row> q1(std::string_view sql, const Params& params) {
    // Every matching row is fetched and the first kept, so a query that can match many should
    // carry its own LIMIT.
    Rows rows = q(sql, params);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::optional<std::int64_t> ex(std::string_view sql, const Params& params) {
    if (auto r = remote()) return r->execute(sql, params);
    return detail::thread_connection().execute(sql, params);
}

std::optional<std::string> get_setting(std::string_view key) {
    auto row = q1("SELECT value FROM settings WHERE key=?", {Value(key)});
    if (!row) return std::nullopt;
    return row->text("value");
}

// The fallback stands in only for an absent row: a setting stored as empty text comes back empty.
std::string get_setting(std::string_view key, std::string_view fallback) {
    auto v = get_setting(key);
    return v ? *v : std::string(fallback);
}

// Inserts or overwrites in one statement, so no other till can slip in between a check and a
// write. The value is stored as text, the form get_setting reads.
void store_setting(std::string_view key, const Value& value) {
    ex("INSERT INTO settings(key, value) VALUES(?, ?) "
       "ON CONFLICT(key) DO UPDATE SET value=excluded.value",
       {Value(key), Value(value.text(""))});
}

}  // namespace duvarin
