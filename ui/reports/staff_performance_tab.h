#pragma once
// The Staff Performance tab: sales and commissions per person.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class StaffPerformanceTab : public PageWidget {
  public:
    StaffPerformanceTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
