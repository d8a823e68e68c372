#pragma once
// The Point of Sale page: its header and the tabs the business type calls for.
#include "ui/pos/pos_tabs.h"
#include "core/sales/sell_view.h"
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class PosPage : public ViewWidget<PosShape> {
  public:
    PosPage(const PageContext& ctx, QWidget* parent);

  protected:
    PosShape load() override;
    void show_view(const PosShape& shape) override;
};

}  // namespace duvarin::ui
