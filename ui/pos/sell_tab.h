#pragma once
// The Sell tab: product search, barcode entry, quick-tap buttons, the cart and the
// checkout column.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class SellTab : public PageWidget {
  public:
    SellTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
