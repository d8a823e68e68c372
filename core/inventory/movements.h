#pragma once
// The stock movement ledger as the Stock Movements tab shows it, manual adjustments, and
// the rows of its CSV export.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accounts/approval.h"

namespace duvarin {

// Which way a manual adjustment moves stock. In and Out take the size of the typed
// quantity and give it their own sign; only a correction goes the way it was typed.
enum class StockDirection { In, Out, AsTyped };

struct AdjustmentType {
    const char* name;
    StockDirection direction;
};

// The types a person may choose for a manual adjustment, the first chosen by default.
inline constexpr std::array<AdjustmentType, 7> ADJUSTMENT_TYPES{{
    {"Purchase / Receiving", StockDirection::In},
    {"Correction", StockDirection::AsTyped},
    {"Damaged / Write-off", StockDirection::Out},
    {"Return to supplier", StockDirection::Out},
    {"Transfer out", StockDirection::Out},
    {"Transfer in", StockDirection::In},
    {"Opening Stock", StockDirection::In},
}};

// How many movements the log shows, newest first.
inline constexpr int MOVEMENT_LOG_SIZE = 300;

struct ProductChoice {
    std::int64_t id = 0;
    std::string name;
};

struct MovementLine {
    std::int64_t id = 0;
    std::string date;
    std::string product;
    std::string type;
    double qty = 0;
    std::string qty_stored;  // the stored value's own text, for the export
    std::string notes;
};

struct MovementsView {
    std::vector<ProductChoice> products;  // active products, by name
    std::vector<MovementLine> latest;     // newest first, at most MOVEMENT_LOG_SIZE
    std::vector<std::string> types;       // ADJUSTMENT_TYPES
};
MovementsView load_movements_view();
// The log alone, after an adjustment.
std::vector<MovementLine> latest_movements();

// The active products by name (ASCII letter case ignored), for the forms that pick one by id.
std::vector<ProductChoice> active_product_choices();

// A quantity with its sign written out: "+5", "-2.5", "0".
std::string signed_qty_text(double qty);

// The quantity a movement of the type records for what was typed: a write-off of 5 is -5.
// Throws UserError "Choose a movement type from the list." for an unknown type.
double recorded_quantity(const std::string& adj_type, double typed);

// What to tell the person when the type turned the typed sign round ("Damaged / Write-off
// takes stock out: recorded as -5."); empty otherwise, and for anything not a number.
std::string adjustment_notice(const std::string& adj_type, std::string_view typed_qty);

// Adds the typed quantity ("1,200" = 1200), signed by the type's direction, to the product's
// stock, never below 0, and logs the movement with that quantity (also when the stock was
// held at 0). Blank or 0 does nothing and gives false. Throws UserError "Qty (+/-) must be a number, like 5 or -2." for anything else
// that is not a number, "Choose a movement type from the list." for an unknown type,
// "Product not found." for an unknown product.
// Stock taken out worth more than the write-off limit (write_off_limit.h, at the product's
// cost price) needs `approval` from a manager, audited "Stock written off" naming `username`
// and the approver.
bool adjust_stock(std::int64_t product_id, const std::string& adj_type,
                  std::string_view typed_qty, const std::string& notes,
                  const Approval& approval = {}, const std::string& username = "");

// What the adjustment as typed takes out at cost, when that needs a manager's approval;
// nothing when it needs none (or would be refused for its figures).
std::optional<double> adjustment_needing_approval(std::int64_t product_id,
                                                  const std::string& adj_type,
                                                  std::string_view typed_qty);

// The export, a page at a time, newest first: the movements with an id below `before`
// (all when nothing), at most `limit`. The next page starts below the last row's id.
std::vector<MovementLine> movements_page(std::optional<std::int64_t> before, int limit);
// How many movements there are, for the export's progress.
std::int64_t movement_count();

}  // namespace duvarin
