#pragma once
// What the Stock-take tab counts against, and reading the counts people typed.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace duvarin {

struct StockTakeRow {
    std::int64_t id = 0;
    std::string name;
    double stock = 0;
    std::string unit;
};

// Every active product, services included, ordered by category, then name: one query.
struct StockTakeView {
    std::vector<StockTakeRow> rows;
};
StockTakeView load_stock_take_view();

// One counted entry as typed.
struct TypedCount {
    std::int64_t product_id = 0;
    std::string name;
    std::string text;
};

// The (product id, count) pairs to apply, in the entries' order. A blank entry is left
// out, and so is one that is not a number (as a stray letter in a count sheet); "1,200"
// counts 1200. Throws UserError "The count for '{name}' cannot be negative.": no shelf
// holds less than nothing, and a minus typed by mistake would wipe the stock figure.
std::vector<std::pair<std::int64_t, double>> read_counts(const std::vector<TypedCount>& typed);

}  // namespace duvarin
