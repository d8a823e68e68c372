#include "network/remote_statements.h"

#include <sqlite3.h>

#include "store/db.h"
#include "store/errors.h"
#include "store/paths.h"

namespace duvarin {

namespace {

int deny_for_reads(void*, int action, const char*, const char*, const char*, const char*) {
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

int deny_for_writes(void* p, int action, const char* a, const char* b, const char* c,
                    const char* d) {
    // VACUUM (and VACUUM INTO a file) asks for an ATTACH while it runs.
    if (action == SQLITE_PRAGMA) return SQLITE_DENY;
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
    return conn.query(sql, params);
}

std::optional<std::int64_t> run_remote_write(const std::string& sql, const Params& params) {
    Connection& conn = detail::thread_connection();
    AuthorizerScope guard(conn.handle(), &deny_for_writes);
    auto id = conn.execute(sql, params);
    if (conn.in_transaction()) {
        // Cannot happen with transaction statements refused; never leave one open.
        conn.exec_script("ROLLBACK");
        throw UserError("Transactions cannot be sent to /x.");
    }
    return id;
}

}  // namespace duvarin
