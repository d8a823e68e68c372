#pragma once
// Payroll, Staff: the employees and their salaries.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class StaffTab : public PageWidget {
  public:
    StaffTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
