#include "ui/inventory/inventory_tabs.h"

#include "core/store/profile.h"

namespace duvarin::ui {

InventoryShape load_inventory_shape() {
    return {is_pharmacy()};
}

std::vector<InventoryTab> inventory_tabs(bool pharmacy) {
    std::vector<InventoryTab> tabs{InventoryTab::Products,  InventoryTab::AddProduct,
                                   InventoryTab::StockTake, InventoryTab::StockMovements,
                                   InventoryTab::Suppliers, InventoryTab::Expenses};
    if (pharmacy) tabs.push_back(InventoryTab::Pharmacy);
    return tabs;
}

std::string inventory_tab_caption(InventoryTab tab) {
    switch (tab) {
        case InventoryTab::Products:
            return "Products";
        case InventoryTab::AddProduct:
            return "Add Product";
        case InventoryTab::StockTake:
            return "Stock-take";
        case InventoryTab::StockMovements:
            return "Stock Movements";
        case InventoryTab::Suppliers:
            return "Suppliers";
        case InventoryTab::Expenses:
            return "Expenses";
        case InventoryTab::Pharmacy:
            return "💊 Pharmacy";
    }
    return {};
}

std::vector<PharmacyInnerTab> pharmacy_tabs() {
    return {PharmacyInnerTab::ExpiryBatches, PharmacyInnerTab::ReceiveStock,
            PharmacyInnerTab::ControlledRegister};
}

std::string pharmacy_tab_caption(PharmacyInnerTab tab) {
    switch (tab) {
        case PharmacyInnerTab::ExpiryBatches:
            return "Expiry & Batches";
        case PharmacyInnerTab::ReceiveStock:
            return "Receive Stock";
        case PharmacyInnerTab::ControlledRegister:
            return "Controlled Register";
    }
    return {};
}

}  // namespace duvarin::ui
