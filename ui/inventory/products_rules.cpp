/*
 * Picks rows and composes texts for the Products tab from the arguments alone, keeping no state
 * between calls.
 */
#include "ui/inventory/products_rules.h"

#include <algorithm>

#include "core/store/money.h"

namespace duvarin::ui {

// The result points into rows, so rows must outlive it and must not be changed in a way that moves
// its elements. A category that no row has gives an empty result.
std::vector<const ProductListRow*> rows_in_category(const std::vector<ProductListRow>& rows,
                                                    std::string_view category) {
    std::vector<const ProductListRow*> out;
    out.reserve(rows.size());
    const bool all = category == ALL_CATEGORIES;
    for (const ProductListRow& r : rows)
        if (all || r.category == category) out.push_back(&r);
    return out;
}

std::string expiry_note(std::string_view lead, const std::vector<std::string>& entries,
                        std::size_t shown) {
    std::string out(lead);
    const std::size_t n = std::min(shown, entries.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i) out += ", ";
        out += entries[i];
    }
    // Only a shortened list gets this tail: 23 entries with shown at 20 end in ", … and 3 more",
    // while 20 entries end with the last one.
    if (entries.size() > n)
        out += ", … and " + group_thousands(static_cast<double>(entries.size() - n)) + " more";
    return out;
}

std::string stock_status(const ProductListRow& row) {
    return row.low() ? "🔴 Low" : "🟢 OK";
}

std::string import_report(const ImportResult& r) {
    std::string out = "Imported " + std::to_string(r.added) + " product(s); skipped " +
                      std::to_string(r.skipped) + " (already exist).";
    if (r.problems.empty()) return out;
    out += "\n\nProblem: ";
    // Problems past the third are left out without a count.
    for (std::size_t i = 0; i < r.problems.size() && i < 3; ++i) {
        if (i) out += "; ";
        out += r.problems[i];
    }
    return out;
}

std::string template_saved(const std::string& path) {
    return "Template saved:\n" + path +
           "\n\nFill it in (one product per row) and use 'Import from CSV'.";
}

}  // namespace duvarin::ui
