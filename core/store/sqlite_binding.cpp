/*
 * Moves values between the store's Value type and prepared SQLite statements. bind_params fills a
 * statement's placeholders and turns a refused bind into a DbError through fail, while
 * column_value reads a result column back as a Value. Text is bound without being copied, so the
 * Params must outlive the statement's use of them.
 */
#include "core/store/sqlite_binding.h"

#include <sqlite3.h>

#include <string>
#include <variant>

#include "core/store/errors.h"

namespace duvarin::sqlite_detail {

[[noreturn]] void fail(sqlite3* db, int rc) {
    throw DbError(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

void bind_params(sqlite3* db, sqlite3_stmt* stmt, const Params& params) {
    int expected = sqlite3_bind_parameter_count(stmt);
    if (static_cast<int>(params.size()) != expected)
        throw DbError("Incorrect number of bindings supplied. The current statement uses " +
                          std::to_string(expected) + ", and there are " +
                          std::to_string(params.size()) + " supplied.",
                      SQLITE_RANGE);
    for (int i = 0; i < expected; ++i) {
        const auto& st = params[static_cast<std::size_t>(i)].storage();
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(st)) {
            // SQLite numbers parameters from 1 and the vector counts from 0, so params[0] goes to
            // parameter 1.
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (auto* iv = std::get_if<std::int64_t>(&st)) {
            rc = sqlite3_bind_int64(stmt, i + 1, *iv);
        } else if (auto* dv = std::get_if<double>(&st)) {
            rc = sqlite3_bind_double(stmt, i + 1, *dv);
        } else {
            const auto& s = std::get<std::string>(st);
            // SQLITE_STATIC makes SQLite keep this pointer, so `params` must stay alive and
            // unchanged while the statement runs.
            rc = sqlite3_bind_text64(stmt, i + 1, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) fail(db, rc);
    }
}

Value column_value(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return Value(static_cast<long long>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(stmt, i));
        case SQLITE_NULL:
            return Value();
        default: {
            // The text is fetched before its length because this call may convert the column, and
            // the byte count must describe the converted form. Blobs take this branch too.
            const auto* p = sqlite3_column_text(stmt, i);
            int n = sqlite3_column_bytes(stmt, i);
            return Value(std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)));
        }
    }
}

}  // namespace duvarin::sqlite_detail
