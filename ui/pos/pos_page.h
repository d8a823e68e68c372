#pragma once
// The Point of Sale page: its header and the tabs the business type calls for.
#include "pos/pos_tabs.h"
#include "sales/sell_view.h"
#include "widgets/page_widget.h"

namespace duvarin::ui {

class PosPage : public ViewWidget<PosShape> {
  public:
    PosPage(const PageContext& ctx, QWidget* parent);

  protected:
    PosShape load() override;
    void show_view(const PosShape& shape) override;
};

}  // namespace duvarin::ui
