#pragma once
// Payroll, Run Payroll: a month's payslips previewed, then saved.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class RunPayrollTab : public PageWidget {
  public:
    RunPayrollTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
