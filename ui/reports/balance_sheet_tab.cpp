#include "reports/balance_sheet_tab.h"

namespace duvarin::ui {

BalanceSheetTab::BalanceSheetTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "balanceSheetTab", parent) {}

}  // namespace duvarin::ui
