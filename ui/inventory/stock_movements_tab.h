#pragma once
// The Stock Movements tab: the log of stock changes and manual adjustments.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class StockMovementsTab : public PageWidget {
  public:
    StockMovementsTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
