#pragma once
// The agency page's left column: float balances and today's transactions.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class FloatBalancesPanel : public PageWidget {
  public:
    FloatBalancesPanel(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
