/*
 * These functions turn table rows into lines of text so that two states of the database can be
 * compared. Both snapshot functions collect rows through add_rows, whose fixed order makes equal
 * contents give equal snapshots.
 */
#include "tests/support/table_snapshot.h"

#include "core/store/db.h"

namespace duvarin::testing {

std::string TableSnapshot::text() const {
    std::string out;
    for (const std::string& r : rows) out += r + "\n";
    return out;
}

namespace {
void add_rows(TableSnapshot& s, std::string_view table, const std::string& where = "") {
    // rowid is the id where a table has one, and still orders a table without.
    for (const Row& r :
         q("SELECT * FROM " + std::string(table) + where + " ORDER BY rowid")) {
        std::string line(table);
        for (const Value& v : r.values()) line += "|" + v.text("null");
        s.rows.push_back(std::move(line));
    }
}
}  // namespace

TableSnapshot snapshot_tables(std::initializer_list<std::string_view> tables) {
    TableSnapshot s;
    for (std::string_view table : tables) add_rows(s, table);
    return s;
}

TableSnapshot snapshot_all_but_sign_in_failures() {
    TableSnapshot s;
    // The table list comes from the database itself, so new tables are covered without a change
    // here. sqlite_sequence holds SQLite's AUTOINCREMENT counters, which would differ after an
    // audit entry that is itself left out.
    for (const Row& t : q("SELECT name FROM sqlite_master WHERE type='table' AND "
                          "name NOT IN ('sign_in_failures', 'sqlite_sequence') ORDER BY name")) {
        const std::string table = t.text("name");
        add_rows(s, table,
                 table == "audit_log"
                     ? " WHERE action NOT IN ('Sign-in failed', 'Account locked')"
                     : "");
    }
    return s;
}

void PrintTo(const TableSnapshot& s, std::ostream* out) {
    *out << "\n" << s.text();
}

}  // namespace duvarin::testing
