#pragma once
// The Balance Sheet tab, with the owner's fixed-asset, loan and capital ledgers.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class BalanceSheetTab : public PageWidget {
  public:
    BalanceSheetTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
