#include "reports/stock_alerts_tab.h"

namespace duvarin::ui {

StockAlertsTab::StockAlertsTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "stockAlertsTab", parent) {}

}  // namespace duvarin::ui
