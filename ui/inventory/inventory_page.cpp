#include "inventory/inventory_page.h"

#include <QTabWidget>

#include "inventory/add_product_tab.h"
#include "inventory/expenses_tab.h"
#include "inventory/pharmacy_tab.h"
#include "inventory/products_tab.h"
#include "inventory/stock_movements_tab.h"
#include "inventory/stock_take_tab.h"
#include "inventory/suppliers_tab.h"
#include "widgets/header.h"
#include "widgets/sub_tabs.h"

namespace duvarin::ui {

InventoryPage::InventoryPage(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "inventoryPage", parent) {
    reload();
}

InventoryShape InventoryPage::load() {
    return load_inventory_shape();
}

void InventoryPage::show_view(const InventoryShape& shape) {
    header(this, "📦  Inventory");
    QTabWidget* tabs = sub_tabs(this, "inventoryTabs");
    for (InventoryTab tab : inventory_tabs(shape.pharmacy)) {
        QWidget* w = nullptr;
        switch (tab) {
            case InventoryTab::Products:
                w = new ProductsTab(ctx_, tabs);
                break;
            case InventoryTab::AddProduct:
                w = new AddProductTab(ctx_, tabs);
                break;
            case InventoryTab::StockTake:
                w = new StockTakeTab(ctx_, tabs);
                break;
            case InventoryTab::StockMovements:
                w = new StockMovementsTab(ctx_, tabs);
                break;
            case InventoryTab::Suppliers:
                w = new SuppliersTab(ctx_, tabs);
                break;
            case InventoryTab::Expenses:
                w = new ExpensesTab(ctx_, tabs);
                break;
            case InventoryTab::Pharmacy:
                w = new PharmacyTab(ctx_, tabs);
                break;
        }
        add_sub_tab(tabs, w, QString::fromStdString(inventory_tab_caption(tab)));
    }
}

}  // namespace duvarin::ui
