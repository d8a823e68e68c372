#pragma once
// Statements another till sends: "/q" reads and "/x" writes on this till's database.
#include <cstdint>
#include <optional>
#include <string>

#include "core/store/value.h"

namespace duvarin {

// One reading statement on a read-only connection of its own. A statement that could
// write (sqlite3_stmt_readonly says no), a transaction statement or an ATTACH is refused,
// so the read path can never write around the lock.
Rows run_remote_read(const std::string& sql, const Params& params);

// One writing statement on this thread's connection, committed at once; the row id after
// an INSERT. Transaction statements, ATTACH/DETACH, PRAGMA and VACUUM are refused: they
// would outlive the request or touch files other than the database. The caller holds the
// write lock.
std::optional<std::int64_t> run_remote_write(const std::string& sql, const Params& params);

}  // namespace duvarin
