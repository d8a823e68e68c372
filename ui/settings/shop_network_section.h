#pragma once
// Settings: this device's place in the shop's till network.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class ShopNetworkSection : public PageWidget {
  public:
    ShopNetworkSection(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
