#include "inventory/receive_stock_tab.h"

namespace duvarin::ui {

ReceiveStockTab::ReceiveStockTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "receiveStockTab", parent) {}

}  // namespace duvarin::ui
