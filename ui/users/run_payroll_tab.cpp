#include "users/run_payroll_tab.h"

namespace duvarin::ui {

RunPayrollTab::RunPayrollTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "runPayrollTab", parent) {}

}  // namespace duvarin::ui
