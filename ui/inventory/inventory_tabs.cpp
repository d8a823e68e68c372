/*
 * Holds the tab tables of the inventory page and of its Pharmacy tab, with the lookups over them.
 * An entry or caption is found by id, and the list of tabs to show by each row's condition. The
 * page reads the shape first, asks for the ids that fit it, then builds each tab through the build
 * function of its entry.
 */
#include "ui/inventory/inventory_tabs.h"

#include "core/store/profile.h"
#include "ui/inventory/add_product_tab.h"
#include "ui/inventory/controlled_register_tab.h"
#include "ui/inventory/expenses_tab.h"
#include "ui/inventory/expiry_batches_tab.h"
#include "ui/inventory/pharmacy_tab.h"
#include "ui/inventory/products_tab.h"
#include "ui/inventory/receive_stock_tab.h"
#include "ui/inventory/stock_movements_tab.h"
#include "ui/inventory/stock_take_tab.h"
#include "ui/inventory/suppliers_tab.h"

namespace duvarin::ui {

namespace {

// Each id needs a row here, since entry_of looks it up by id. A null condition puts no limit on
// the tab: with pharmacy false the first six rows remain, with true Pharmacy makes seven.
const InventoryTabEntry kInventoryTabs[] = {
    {InventoryTab::Products, "Products", nullptr, make_tab<ProductsTab>},
    {InventoryTab::AddProduct, "Add Product", nullptr, make_tab<AddProductTab>},
    {InventoryTab::StockTake, "Stock-take", nullptr, make_tab<StockTakeTab>},
    {InventoryTab::StockMovements, "Stock Movements", nullptr, make_tab<StockMovementsTab>},
    {InventoryTab::Suppliers, "Suppliers", nullptr, make_tab<SuppliersTab>},
    {InventoryTab::Expenses, "Expenses", nullptr, make_tab<ExpensesTab>},
    {InventoryTab::Pharmacy, "💊 Pharmacy", [](const InventoryShape& s) { return s.pharmacy; },
     make_tab<PharmacyTab>},
};

const PharmacyTabEntry kPharmacyTabs[] = {
    {PharmacyInnerTab::ExpiryBatches, "Expiry & Batches", nullptr, make_tab<ExpiryBatchesTab>},
    {PharmacyInnerTab::ReceiveStock, "Receive Stock", nullptr, make_tab<ReceiveStockTab>},
    {PharmacyInnerTab::ControlledRegister, "Controlled Register", nullptr,
     make_tab<ControlledRegisterTab>},
};

}  // namespace

InventoryShape load_inventory_shape() {
    return {is_pharmacy()};
}

const InventoryTabEntry& inventory_tab(InventoryTab tab) {
    return entry_of(kInventoryTabs, tab);
}

std::vector<InventoryTab> inventory_tabs(bool pharmacy) {
    return shown_ids(kInventoryTabs, InventoryShape{pharmacy});
}

std::string inventory_tab_caption(InventoryTab tab) {
    return caption_of(inventory_tab(tab));
}

const PharmacyTabEntry& pharmacy_tab(PharmacyInnerTab tab) {
    return entry_of(kPharmacyTabs, tab);
}

// The rows of this table carry no condition, so there is no shape to read and all three ids come
// back.
std::vector<PharmacyInnerTab> pharmacy_tabs() {
    return shown_ids(kPharmacyTabs, Always{});
}

std::string pharmacy_tab_caption(PharmacyInnerTab tab) {
    return caption_of(pharmacy_tab(tab));
}

}  // namespace duvarin::ui
