#pragma once
// The Mobile Money tab: the mobile-money sales of a range of days.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class MobileMoneyTab : public PageWidget {
  public:
    MobileMoneyTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
