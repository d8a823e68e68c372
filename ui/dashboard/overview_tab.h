#pragma once
// The Overview tab: today's figures, two lists and the latest sales.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class OverviewTab : public PageWidget {
  public:
    OverviewTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
