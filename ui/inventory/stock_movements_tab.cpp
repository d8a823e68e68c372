#include "inventory/stock_movements_tab.h"

namespace duvarin::ui {

StockMovementsTab::StockMovementsTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "stockMovementsTab", parent) {}

}  // namespace duvarin::ui
