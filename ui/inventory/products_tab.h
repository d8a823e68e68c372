#pragma once
// The Products tab: stock value, low stock, expiry notes and the product list.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class ProductsTab : public PageWidget {
  public:
    ProductsTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
