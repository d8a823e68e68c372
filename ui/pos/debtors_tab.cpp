#include "pos/debtors_tab.h"

namespace duvarin::ui {

DebtorsTab::DebtorsTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "debtorsTab", parent) {}

}  // namespace duvarin::ui
