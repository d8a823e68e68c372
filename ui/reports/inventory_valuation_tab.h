#pragma once
// The Inventory Valuation tab: stock at cost and at selling price.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class InventoryValuationTab : public PageWidget {
  public:
    InventoryValuationTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
