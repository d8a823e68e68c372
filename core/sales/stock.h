#pragma once
// Stock on hand and the lots it came in. Every change writes one movement row.
//
// Batch quantities and the on-hand figure are kept side by side: receiving a batch raises
// both, a sale lowers both, every other movement changes the on-hand figure only.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace duvarin {

using WireJson = nlohmann::ordered_json;

struct ConsumedLot {
    std::string batch_no;
    std::optional<std::string> expiry_date;
    double qty = 0;
    std::int64_t batch_id = 0;  // the product_batches row, so a return can go back to it
    bool operator==(const ConsumedLot&) const = default;
};

// The lots a deduction used, as they travel between tills.
WireJson result_to_wire(const std::vector<ConsumedLot>& lots);
std::vector<ConsumedLot> result_from_wire(const WireJson& j,
                                          std::type_identity<std::vector<ConsumedLot>>);

// Records a received lot and adds its quantity to stock.
void add_batch(std::int64_t product_id, double qty, const std::string& batch_no = "",
               const std::optional<std::string>& expiry_date = std::nullopt,
               double cost_price = 0.0, std::optional<std::int64_t> supplier_id = std::nullopt,
               const std::string& notes = "Stock received");

// Takes qty out first-expiry-first-out across the product's lots; returns what each lot
// gave, in the order used. Quantity beyond the lots comes from no lot.
std::vector<ConsumedLot> deduct_stock(std::int64_t product_id, double qty,
                                      const std::string& notes = "Sale");

// Adds qty to the on-hand figure under a movement type, without touching lots.
void add_stock(std::int64_t product_id, double qty, const std::string& adj_type = "Purchase",
               const std::string& notes = "");

// Sets each product's stock to its counted quantity; returns how many changed.
int apply_stock_take(const std::vector<std::pair<std::int64_t, double>>& counts,
                     const std::string& user = "");

}  // namespace duvarin
