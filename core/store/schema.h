#pragma once
// The database's tables and the start-up migration that creates or upgrades them.
#include <string_view>

namespace duvarin {

class Connection;

// Creates every missing table, column, default row and index; brings an older database
// to the current shape. Safe to run at every start.
void init_db();

// Adds one column to a table when it is missing. `ddl` is the column's declaration,
// as "TEXT DEFAULT 'OTC'". Table and column names come from the program, never users.
void _add_col(Connection& conn, std::string_view table, std::string_view column,
              std::string_view ddl);

// Fills an empty tax table with DEFAULT_TAXES_UG; does nothing otherwise.
void seed_default_taxes();

}  // namespace duvarin
