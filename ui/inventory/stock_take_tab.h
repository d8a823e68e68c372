#pragma once
// The Stock-take tab: counted quantities against the system's stock.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class StockTakeTab : public PageWidget {
  public:
    StockTakeTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
