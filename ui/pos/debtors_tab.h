#pragma once
// The Debtors tab: credit sales still owing and the payments taken against them.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class DebtorsTab : public PageWidget {
  public:
    DebtorsTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
