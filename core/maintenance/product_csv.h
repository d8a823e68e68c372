#pragma once
// The product file: a template to fill in, and importing a filled one.
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace duvarin {

using WireJson = nlohmann::ordered_json;

inline constexpr std::array<const char*, 13> PRODUCT_CSV_HEADER = {
    "name", "category", "unit",     "cost_price",  "selling_price", "stock_qty", "reorder_level",
    "sku",  "vat",      "supplier", "expiry_date", "kind",          "commission"};

// Writes the header and three example rows (UTF-8, CR LF); returns the path.
std::filesystem::path write_product_csv_template(const std::filesystem::path& path);

struct ImportResult {
    int added = 0;
    int skipped = 0;  // an active product of that name already exists
    std::vector<std::string> problems;
};

// An import's outcome as it travels between tills: [added, skipped, problems].
WireJson result_to_wire(const ImportResult& r);
ImportResult result_from_wire(const WireJson& j, std::type_identity<ImportResult>);

// Adds each new product with its opening stock. A failure ends the import at that line
// and is listed in problems; products added before it stay.
ImportResult import_products_from_csv(const std::filesystem::path& path);

// Told how far an import got and asked whether to stop, between products.
struct ImportWatch {
    std::function<void(std::size_t done, std::size_t total)> progress;  // lines of the file
    std::function<bool()> stop_requested;
};

// The same import a few products at a time (each few one whole operation on a client
// till), reporting the lines handled of the file's total. Asked to stop, it stops before
// the next products; those imported stay, and the first problem says at which line it
// stopped.
ImportResult import_products_from_csv(const std::filesystem::path& path,
                                      const ImportWatch& watch);

// True when the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

}  // namespace duvarin
