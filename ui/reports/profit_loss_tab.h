#pragma once
// The Profit & Loss tab: all-time profit and loss.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class ProfitLossTab : public PageWidget {
  public:
    ProfitLossTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
