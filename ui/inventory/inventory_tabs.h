#pragma once
// Which tabs the inventory page shows, in order, and their captions.
#include <string>
#include <vector>

namespace duvarin::ui {

enum class InventoryTab {
    Products,
    AddProduct,
    StockTake,
    StockMovements,
    Suppliers,
    Expenses,
    Pharmacy
};

// What the page reads before it builds its tabs.
struct InventoryShape {
    bool pharmacy = false;
};
InventoryShape load_inventory_shape();

// The Pharmacy tab comes last, for a pharmacy or clinic only.
std::vector<InventoryTab> inventory_tabs(bool pharmacy);
std::string inventory_tab_caption(InventoryTab tab);

// The tabs inside the Pharmacy tab.
enum class PharmacyInnerTab { ExpiryBatches, ReceiveStock, ControlledRegister };
std::vector<PharmacyInnerTab> pharmacy_tabs();
std::string pharmacy_tab_caption(PharmacyInnerTab tab);

}  // namespace duvarin::ui
