#pragma once
// Payroll, History: the saved payroll runs.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class PayrollHistoryTab : public PageWidget {
  public:
    PayrollHistoryTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
