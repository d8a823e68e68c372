#pragma once
// What the stock on the shelves is worth, at cost and at selling price, product by product.
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace duvarin {

struct ValuationRow {
    std::string name;
    std::string category;  // empty when missing
    std::string unit;
    double stock = 0;
    double cost = 0;
    double sell = 0;
    double cost_value = 0;  // cost × stock
    double sell_value = 0;  // selling price × stock
    double margin_pct = 0;  // see margin_pct()
};

struct InventoryValuation {
    std::string currency;
    double at_cost = 0;
    double at_selling = 0;
    double potential_profit() const { return at_selling - at_cost; }
    // Active products (services too) by category, then name; shared so a copy is cheap.
    std::shared_ptr<const std::vector<ValuationRow>> rows;
};

// (selling − cost) ÷ selling × 100 rounded half-even to one decimal; 0 when the selling
// price is 0 (a free or unpriced item has no margin rather than a division by zero).
double margin_pct(double cost, double sell);

// One read of every active product.
InventoryValuation inventory_valuation();

inline constexpr std::array<const char*, 9> INVENTORY_EXPORT_HEADER = {
    "name",          "category",   "unit",       "stock_qty", "cost_price",
    "selling_price", "cost_value", "sell_value", "margin_pct"};
// The listed rows with their numbers in plain digits.
std::vector<std::vector<std::string>> inventory_export_rows(const InventoryValuation& v);

}  // namespace duvarin
