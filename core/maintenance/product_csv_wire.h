#pragma once
// The product import's whole operations: on a client till each goes to the Main till as
// its wire form, elsewhere it runs here.
#include <cstddef>
#include <string>
#include <vector>

#include "core/maintenance/csv.h"
#include "core/maintenance/product_csv.h"

namespace duvarin::product_csv {

// A line of a file read on this till, with its line number.
struct NumberedRecord {
    std::size_t line = 0;
    csv::Record fields;
};

// What a few lines gave, and whether a failure ended the import among them.
struct LinesResult {
    ImportResult counts;
    bool ended = false;
};

// The whole text of a file ("import_products_text"): the text travels, so a client till
// imports the file on its own disk.
ImportResult import_text(std::string text);

// A few lines of a file ("import_product_lines") in one transaction, one savepoint a line:
// a failing line is undone alone and the lines before it stay.
LinesResult import_lines(const csv::Record& header, std::vector<NumberedRecord> lines);

// A client till's file in parts: each part waits on the Main till ("stage_product_lines")
// until "import_staged_products" imports them all in one transaction, or nothing when a
// part is missing; "discard_staged_products" drops an upload given up.
void stage_lines(const std::string& upload_id, std::size_t part, const csv::Record& header,
                 std::vector<NumberedRecord> lines);
LinesResult import_staged(const std::string& upload_id, std::size_t parts);
void discard_staged(const std::string& upload_id);

}  // namespace duvarin::product_csv
