#pragma once
// The mobile-money agent's page: the day's figures, float balances and today's
// transactions on the left, the transaction form and the float tools on the right. Every
// successful change builds the whole page again.
#include "core/agency/float_page.h"
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class AgencyPage : public ViewWidget<FloatPageView> {
  public:
    AgencyPage(const PageContext& ctx, QWidget* parent);

  protected:
    FloatPageView load() override;
    void show_view(const FloatPageView& view) override;
};

}  // namespace duvarin::ui
