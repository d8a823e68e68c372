#pragma once
// Checking and importing the rows of a product file: the header's columns, then each line
// added, skipped or noted as a problem.
#include <cstddef>
#include <map>
#include <string>

#include "core/maintenance/csv.h"
#include "core/maintenance/product_csv.h"

namespace duvarin::product_csv {

inline constexpr const char* NO_NAME_COLUMN = "The file has no 'name' column. Use the template.";

// The header's columns by trimmed, lower-cased name, and how many it has.
struct Columns {
    std::map<std::string, std::size_t> by_name;
    std::size_t width = 0;
    bool has_name() const { return by_name.count("name") > 0; }
};
Columns columns_of(const csv::Record& header);

// One line of the file: added, skipped or noted as a problem. A failure of the database
// or of the Main till is thrown, after which no later line is imported.
void import_record(const Columns& cols, const csv::Record& rec, std::size_t line,
                   bool pharmacy, const std::string& default_kind, ImportResult& result);

// A whole file's text imported here, line by line; the first failure ends it.
ImportResult import_products_text(std::string raw);

}  // namespace duvarin::product_csv
