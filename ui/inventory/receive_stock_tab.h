#pragma once
// Pharmacy, Receive Stock: a new lot with its batch number, expiry and cost.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class ReceiveStockTab : public PageWidget {
  public:
    ReceiveStockTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
