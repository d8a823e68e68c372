#include "inventory/stock_take_tab.h"

namespace duvarin::ui {

StockTakeTab::StockTakeTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "stockTakeTab", parent) {}

}  // namespace duvarin::ui
