/*
 * Runs a query and passes its rows to a callback through one RowCursor. A remote store's rows are
 * fetched whole by q and wrapped in ValuesCursor; a local statement is stepped row by row under
 * StatementCursor. One cursor serves all rows, so a callback has to copy out what it wants to
 * keep.
 */
#include "core/store/row_stream.h"

#include <sqlite3.h>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/sqlite_binding.h"

namespace duvarin {

namespace {

using sqlite_detail::column_value;

// The current row of a stepped statement; numbers of a text column go through Value so
// both ways of reading agree.
class StatementCursor final : public RowCursor {
public:
    explicit StatementCursor(sqlite3_stmt* stmt) : stmt_(stmt) {}
    std::int64_t integer(int i) const override {
        if (sqlite3_column_type(stmt_, i) == SQLITE_INTEGER) return sqlite3_column_int64(stmt_, i);
        return column_value(stmt_, i).integer();
    }
    double real(int i) const override {
        switch (sqlite3_column_type(stmt_, i)) {
            case SQLITE_INTEGER: return static_cast<double>(sqlite3_column_int64(stmt_, i));
            case SQLITE_FLOAT: return sqlite3_column_double(stmt_, i);
            case SQLITE_NULL: return 0.0;
            default: return column_value(stmt_, i).real();
        }
    }
    std::string text(int i) const override {
        if (sqlite3_column_type(stmt_, i) != SQLITE_TEXT) return column_value(stmt_, i).text();
        // The text is asked for before its byte count, the order SQLite wants; the count keeps any
        // zero bytes inside the text.
        const auto* p = sqlite3_column_text(stmt_, i);
        return std::string(reinterpret_cast<const char*>(p),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
    }

private:
    sqlite3_stmt* stmt_;
};

// The same over rows that came from another till.
class ValuesCursor final : public RowCursor {
public:
    // Set before each callback; reading without it would follow a null pointer.
    const Row* row = nullptr;
    std::int64_t integer(int i) const override { return at(i).integer(); }
    double real(int i) const override { return at(i).real(); }
    std::string text(int i) const override { return at(i).text(); }

private:
    const Value& at(int i) const { return row->at(static_cast<std::size_t>(i)); }
};

// Finalizes the statement on each way out, including an exception from the callback; finalizing
// null does nothing.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

}  // namespace

void q_each(std::string_view sql, const Params& params,
            const std::function<void(const RowCursor&)>& each) {
    if (store_is_remote()) {
        ValuesCursor cursor;
        for (const Row& row : q(sql, params)) {
            cursor.row = &row;
            each(cursor);
        }
        return;
    }
    sqlite3* db = detail::thread_connection().handle();
    Statement s;
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &s.stmt, &tail);
    if (rc != SQLITE_OK) sqlite_detail::fail(db, rc);
    if (!s.stmt) throw DbError("empty statement", SQLITE_MISUSE);
    // SQLite compiles the first statement and points tail at the rest. "SELECT 1; " passes, while
    // "SELECT 1; SELECT 2" is refused.
    if (tail && tail != sql.data() + sql.size() &&
        std::string_view(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail))
                .find_first_not_of(" \t\r\n;") != std::string_view::npos)
        throw DbError("You can only execute one statement at a time.", SQLITE_MISUSE);
    sqlite_detail::bind_params(db, s.stmt, params);
    const StatementCursor cursor(s.stmt);
    for (;;) {
        rc = sqlite3_step(s.stmt);
        if (rc == SQLITE_DONE) break;
        // Rows before the failing step have already reached the callback.
        if (rc != SQLITE_ROW) sqlite_detail::fail(db, rc);
        each(cursor);
    }
}

}  // namespace duvarin
