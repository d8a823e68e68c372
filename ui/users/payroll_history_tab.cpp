#include "users/payroll_history_tab.h"

namespace duvarin::ui {

PayrollHistoryTab::PayrollHistoryTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "payrollHistoryTab", parent) {}

}  // namespace duvarin::ui
