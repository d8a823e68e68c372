#pragma once
// The Expenses tab: what the business spends, with its recoverable input VAT.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class ExpensesTab : public PageWidget {
  public:
    ExpensesTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
