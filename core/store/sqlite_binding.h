#pragma once
// Inside the store only: binding parameters to and reading values from SQLite statements,
// shared by the row readers so every read turns columns into values the same way.
#include "core/store/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace duvarin::sqlite_detail {

// Throws DbError with the connection's message (or the code's text without one).
[[noreturn]] void fail(sqlite3* db, int rc);
// Binds `params` in order; their number must match the statement's.
void bind_params(sqlite3* db, sqlite3_stmt* stmt, const Params& params);
// The current row's column `i` as a Value of its stored kind.
Value column_value(sqlite3_stmt* stmt, int i);

}  // namespace duvarin::sqlite_detail
