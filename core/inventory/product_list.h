#pragma once
// The product list of the inventory page: its figures, expiry notes and rows in one read,
// and the two actions on a listed product (restock, deactivate).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace duvarin {

struct ProductListRow {
    std::int64_t id = 0;
    std::string name;
    std::string category;  // blanks trimmed; empty when missing
    std::string supplier;  // the supplier's name; empty when none
    std::string unit;
    std::string kind;      // "Product" when missing
    std::string expiry_date;  // the product's own, as stored; empty when none
    double price = 0;
    double cost = 0;
    double stock = 0;
    double reorder = 0;
    // The list's status: at or below the reorder level, whatever the kind.
    bool low() const { return stock <= reorder; }
};

struct ProductsView {
    std::string currency;
    double stock_at_cost = 0;
    double stock_at_selling = 0;
    int low_stock = 0;  // stocked items (not services) at or below their reorder level
    bool expiry_feature = false;
    // "name (date)" entries from the products' own expiry dates: passed, and from today
    // up to 60 days ahead. Empty without the expiry feature.
    std::vector<std::string> expired;
    std::vector<std::string> expiring_soon;
    std::vector<std::string> categories;  // distinct, non-empty, sorted
    // Active products by category, then name; shared so a copy of the view is cheap.
    std::shared_ptr<const std::vector<ProductListRow>> rows;
};

// One read of the active products and the suppliers.
ProductsView load_products_view();

// Restock quantity as typed: blank and 0 do nothing (false); "1,500" is 1500; text that
// is not a number or is below zero is refused with a sentence. A pharmacy receives an
// undated lot without a batch number; other businesses a "Purchase / Receiving" movement.
bool restock_product(std::int64_t product_id, std::string_view typed_qty);

// Hides the product from every list of active products; its history stays.
void deactivate_product(std::int64_t product_id);

}  // namespace duvarin
