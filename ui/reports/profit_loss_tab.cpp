#include "reports/profit_loss_tab.h"

namespace duvarin::ui {

ProfitLossTab::ProfitLossTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "profitLossTab", parent) {}

}  // namespace duvarin::ui
