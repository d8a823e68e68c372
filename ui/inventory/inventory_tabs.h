#pragma once
// The tabs of the inventory page and of its Pharmacy tab: one table each of their ids,
// captions, who sees them and how each is built.
#include <string>
#include <vector>

#include "ui/widgets/page_context.h"
#include "ui/widgets/tab_entry.h"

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

using InventoryTabEntry = TabEntry<InventoryTab, InventoryShape, PageContext>;
const InventoryTabEntry& inventory_tab(InventoryTab tab);

// The Pharmacy tab comes last, for a pharmacy or clinic only.
std::vector<InventoryTab> inventory_tabs(bool pharmacy);
std::string inventory_tab_caption(InventoryTab tab);

// The tabs inside the Pharmacy tab.
enum class PharmacyInnerTab { ExpiryBatches, ReceiveStock, ControlledRegister };
using PharmacyTabEntry = TabEntry<PharmacyInnerTab, Always, PageContext>;
const PharmacyTabEntry& pharmacy_tab(PharmacyInnerTab tab);
std::vector<PharmacyInnerTab> pharmacy_tabs();
std::string pharmacy_tab_caption(PharmacyInnerTab tab);

}  // namespace duvarin::ui
