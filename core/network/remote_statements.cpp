#include "core/network/remote_statements.h"

#include <sqlite3.h>

#include <chrono>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/paths.h"

namespace duvarin {

namespace {

int deny_for_reads(void*, int action, const char* a, const char* name, const char*,
                   const char*) {
    // Its one-argument form hands out a memory address, which no setting turns off.
    if (action == SQLITE_FUNCTION && name && sqlite3_stricmp(name, "fts3_tokenizer") == 0)
        return SQLITE_DENY;
    // The digests stay on the Main till, which checks every secret itself: read as null,
    // they cannot be guessed at elsewhere without the count of failures.
    if (action == SQLITE_READ && a && name && sqlite3_stricmp(a, "users") == 0 &&
        (sqlite3_stricmp(name, "password_hash") == 0 || sqlite3_stricmp(name, "pin") == 0))
        return SQLITE_IGNORE;
    switch (action) {
        case SQLITE_ATTACH:
        case SQLITE_DETACH:
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
            return SQLITE_DENY;
        default:
            return SQLITE_OK;
    }
}

// Set by the authorizer when it refused a write to a protected table, for the sentence.
thread_local bool refused_protected = false;

int deny_for_writes(void* p, int action, const char* a, const char* b, const char* c,
                    const char* d) {
    switch (action) {
        // VACUUM (and VACUUM INTO a file) asks for an ATTACH while it runs.
        case SQLITE_PRAGMA:
        // A trigger or view made by another till would later run here with no check.
        case SQLITE_CREATE_INDEX: case SQLITE_CREATE_TABLE: case SQLITE_CREATE_TEMP_INDEX:
        case SQLITE_CREATE_TEMP_TABLE: case SQLITE_CREATE_TEMP_TRIGGER:
        case SQLITE_CREATE_TEMP_VIEW: case SQLITE_CREATE_TRIGGER: case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_VTABLE: case SQLITE_DROP_INDEX: case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TEMP_INDEX: case SQLITE_DROP_TEMP_TABLE: case SQLITE_DROP_TEMP_TRIGGER:
        case SQLITE_DROP_TEMP_VIEW: case SQLITE_DROP_TRIGGER: case SQLITE_DROP_VIEW:
        case SQLITE_DROP_VTABLE: case SQLITE_ALTER_TABLE:
            return SQLITE_DENY;
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            if (a && table_is_protected(a)) {
                refused_protected = true;
                return SQLITE_DENY;
            }
            break;
        default:
            break;
    }
    return deny_for_reads(p, action, a, b, c, d);
}

// Installs an authorizer on a connection for one scope.
class AuthorizerScope {
  public:
    AuthorizerScope(sqlite3* db, decltype(&deny_for_reads) fn) : db_(db) {
        sqlite3_set_authorizer(db_, fn, nullptr);
    }
    ~AuthorizerScope() { sqlite3_set_authorizer(db_, nullptr, nullptr); }
    AuthorizerScope(const AuthorizerScope&) = delete;
    AuthorizerScope& operator=(const AuthorizerScope&) = delete;

  private:
    sqlite3* db_;
};

constexpr auto kStatementLimit = std::chrono::seconds(2);
const char* const kTooLong = "The Main till stopped a statement that ran too long.";

int past_deadline(void* deadline) {
    return std::chrono::steady_clock::now() >
           *static_cast<std::chrono::steady_clock::time_point*>(deadline);
}

// A statement from another till gets a few seconds: a query that never ends would hold
// the Main till's CPU (and a write the write lock) after the sender has given up.
class TimeLimit {
  public:
    explicit TimeLimit(sqlite3* db)
        : db_(db), deadline_(std::chrono::steady_clock::now() + kStatementLimit) {
        sqlite3_progress_handler(db_, 1000, &past_deadline, &deadline_);
    }
    ~TimeLimit() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

  private:
    sqlite3* db_;
    std::chrono::steady_clock::time_point deadline_;
};

template <class Fn>
auto within_time_limit(sqlite3* db, Fn&& fn) {
    TimeLimit limit(db);
    try {
        return fn();
    } catch (const DbError& e) {
        if ((e.code() & 0xff) == SQLITE_INTERRUPT) throw UserError(kTooLong);
        throw;
    }
}

bool is_read_only(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) throw DbError(sqlite3_errmsg(db), rc);
    bool ro = !stmt || sqlite3_stmt_readonly(stmt);
    sqlite3_finalize(stmt);
    return ro;
}

}  // namespace

Rows run_remote_read(const std::string& sql, const Params& params) {
    Connection conn = Connection::open_read_only(db_path());
    AuthorizerScope guard(conn.handle(), &deny_for_reads);
    if (!is_read_only(conn.handle(), sql))
        throw UserError("Only statements that read may be sent to /q.");
    return within_time_limit(conn.handle(), [&] { return conn.query(sql, params); });
}

bool table_is_protected(std::string_view table) {
    for (std::string_view t : PROTECTED_TABLES)
        if (sqlite3_strnicmp(t.data(), table.data(), static_cast<int>(t.size())) == 0 &&
            t.size() == table.size())
            return true;
    return false;
}

std::optional<std::int64_t> run_remote_write(const std::string& sql, const Params& params) {
    Connection& conn = detail::thread_connection();
    AuthorizerScope guard(conn.handle(), &deny_for_writes);
    refused_protected = false;
    auto id = within_time_limit(conn.handle(), [&] {
        try {
            return conn.execute(sql, params);
        } catch (const DbError&) {
            if (!refused_protected) throw;
            throw UserError(PROTECTED_TABLE_REFUSAL);
        }
    });
    if (conn.in_transaction()) {
        // Cannot happen with transaction statements refused; never leave one open.
        conn.exec_script("ROLLBACK");
        throw UserError("Transactions cannot be sent to /x.");
    }
    return id;
}

}  // namespace duvarin
