#include "tests/support/table_snapshot.h"

#include "core/store/db.h"

namespace duvarin::testing {

std::string TableSnapshot::text() const {
    std::string out;
    for (const std::string& r : rows) out += r + "\n";
    return out;
}

TableSnapshot snapshot_tables(std::initializer_list<std::string_view> tables) {
    TableSnapshot s;
    for (std::string_view table : tables)
        // rowid is the id where a table has one, and still orders a table without.
        for (const Row& r : q("SELECT * FROM " + std::string(table) + " ORDER BY rowid")) {
            std::string line(table);
            for (const Value& v : r.values()) line += "|" + v.text("null");
            s.rows.push_back(std::move(line));
        }
    return s;
}

void PrintTo(const TableSnapshot& s, std::ostream* out) {
    *out << "\n" << s.text();
}

}  // namespace duvarin::testing
