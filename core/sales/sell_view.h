#pragma once
// What the Sell tab shows when it is built, read in one call: the sellable products,
// the quick-tap choice, the figures' settings, and the tab being served.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sales/products.h"

namespace duvarin {

struct ServedTab {
    std::string label;  // "order" when the tab no longer exists
    bool exists = false;
    std::string customer;
    std::string staff;
};

struct SellView {
    // The snapshot searched as the cashier types; shared so a rebuilt tab can keep it.
    std::shared_ptr<const ProductSearch> products;
    // Quick-tap rows: the first 21 products for a service business, else the nine best
    // sellers. Indexes into products->rows().
    std::vector<std::size_t> quick_tap;
    bool quick_tap_is_menu = false;  // service business: " Quick tap — ..." title
    std::string currency;            // the money format's code
    double vat_rate = 0.18;
    bool pharmacy = false;
    bool service_business = false;
    bool barcode = false;
    std::vector<std::string> staff_names;  // active employees by name
    std::optional<ServedTab> served;       // when a tab id was given
};

// Reads everything; `keep` (a snapshot of an earlier build, already adjusted for the
// sales made since) is reused instead of reading the products again.
SellView load_sell_view(std::optional<std::int64_t> active_tab,
                        std::shared_ptr<const ProductSearch> keep = nullptr);

// A product as "＋", "Qty…" and scanning read it fresh: stock_qty, kind, unit, name.
std::optional<Row> product_for_cart(std::int64_t product_id);

}  // namespace duvarin
