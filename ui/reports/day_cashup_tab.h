#pragma once
// The Day / Cash-up tab: the day's cash summary, the cash-up and the voids.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class DayCashupTab : public PageWidget {
  public:
    DayCashupTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
