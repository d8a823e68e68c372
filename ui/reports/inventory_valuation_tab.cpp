#include "reports/inventory_valuation_tab.h"

namespace duvarin::ui {

InventoryValuationTab::InventoryValuationTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "inventoryValuationTab", parent) {}

}  // namespace duvarin::ui
