#pragma once
// The mobile-money agent's page: float balances and today's transactions on the left, the
// transaction form and the float tools on the right.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class AgencyPage : public PageWidget {
  public:
    AgencyPage(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
