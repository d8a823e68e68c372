#include "inventory/expenses_tab.h"

namespace duvarin::ui {

ExpensesTab::ExpensesTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "expensesTab", parent) {}

}  // namespace duvarin::ui
