#pragma once
// Product look-ups for the till: the sellable snapshot, search as the cashier types,
// barcode look-up, and the best sellers for the quick-tap buttons.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/value.h"

namespace duvarin {

// Active products with stock above 0 or of kind "Service", ordered by name, with the
// columns the sell screen shows.
Rows sellable_products();

// Searching a snapshot: rows whose name or generic name contains the text, ignoring case.
class ProductSearch {
public:
    explicit ProductSearch(Rows rows);
    // Indexes into rows() of the matches, in snapshot order; all rows for blank text.
    std::vector<std::size_t> find(std::string_view text) const;
    const Rows& rows() const { return rows_; }

private:
    Rows rows_;
    std::vector<std::string> haystack_;  // lower-case name and generic name
};

// The active product whose SKU equals the code, ignoring case; nothing for a blank code.
std::optional<Row> find_by_code(std::string_view code);

// Sellable products by their sales revenue, best first; never-sold ones after, by name.
Rows top_sellers(int limit = 9);

}  // namespace duvarin
