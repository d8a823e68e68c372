#pragma once
// The Stock Alerts tab: low, out-of-stock and expiring items.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class StockAlertsTab : public PageWidget {
  public:
    StockAlertsTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
