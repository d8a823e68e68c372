#pragma once
// The Staff & Payroll tab: the staff list, a month's payroll run and the history, as tabs.
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class StaffPayrollTab : public PageWidget {
  public:
    StaffPayrollTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
