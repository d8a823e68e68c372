#pragma once
// Every row of some tables, as text: taken before and after an action that must change
// nothing, then compared. Printed whole when two differ.
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace duvarin::testing {

struct TableSnapshot {
    // One line a row, in table order then row order: "table|value|value…" (null: "null").
    std::vector<std::string> rows;

    bool operator==(const TableSnapshot&) const = default;
    // The rows, one a line.
    std::string text() const;
};

// The rows of these tables as they stand now.
TableSnapshot snapshot_tables(std::initializer_list<std::string_view> tables);

// Every table but what a refused password leaves (its count toward a lock and the audit
// entries of it): what a refused approval must leave as it was.
TableSnapshot snapshot_all_but_sign_in_failures();

// How GoogleTest prints a snapshot in a failure.
void PrintTo(const TableSnapshot& s, std::ostream* out);

}  // namespace duvarin::testing
