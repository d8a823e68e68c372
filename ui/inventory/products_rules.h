#pragma once
// The Products tab's rules, without widgets: which rows a category shows, the texts of
// the expiry notes, the list's cells and the import report.
#include <string>
#include <string_view>
#include <vector>

#include "core/inventory/product_list.h"
#include "core/maintenance/product_csv.h"

namespace duvarin::ui {

inline constexpr const char* ALL_CATEGORIES = "All";

// The rows of one category in their order; every row for "All". Reads only memory.
std::vector<const ProductListRow*> rows_in_category(const std::vector<ProductListRow>& rows,
                                                    std::string_view category);

// "<lead><entries joined with ", ">"; past `shown` entries the rest are counted
// ("…, and 12 more") so a big catalogue cannot fill the page with one note.
std::string expiry_note(std::string_view lead, const std::vector<std::string>& entries,
                        std::size_t shown = 20);

// "🔴 Low" at or below the reorder level, else "🟢 OK".
std::string stock_status(const ProductListRow& row);

// "Imported %d product(s); skipped %d (already exist)." and the first three problems.
std::string import_report(const ImportResult& result);

// The message after the template was written to `path`.
std::string template_saved(const std::string& path);

}  // namespace duvarin::ui
