#pragma once
// Statements another till sends: "/q" reads and "/x" writes on this till's database.
#include <cstdint>
#include <optional>
#include <array>
#include <string>
#include <string_view>

#include "core/store/value.h"

namespace duvarin {

// One reading statement on a read-only connection of its own. A statement that could
// write (sqlite3_stmt_readonly says no), a transaction statement or an ATTACH is refused,
// so the read path can never write around the lock.
Rows run_remote_read(const std::string& sql, const Params& params);

// The tables that hold who may do what, money's own book and its trail: another till
// changes them only through declared operations, which check approvals and write the
// audit entry in the same transaction.
inline constexpr std::array<std::string_view, 8> PROTECTED_TABLES{
    "users",    "audit_log",        "float_accounts", "float_txns",
    "taxes",    "float_comm_bands", "settings",       "sign_in_failures"};
bool table_is_protected(std::string_view table);

inline constexpr const char* PROTECTED_TABLE_REFUSAL =
    "The Main till changes users, money settings, float accounts, commissions, taxes and the "
    "audit log only through its own operations. Nothing was changed.";

// One writing statement on this thread's connection, committed at once; the row id after
// an INSERT. Transaction statements, ATTACH/DETACH, PRAGMA, VACUUM, schema changes and any
// write to PROTECTED_TABLES are refused: they would outlive the request, touch files other
// than the database, or go around an approval. The caller holds the write lock.
std::optional<std::int64_t> run_remote_write(const std::string& sql, const Params& params);

}  // namespace duvarin
