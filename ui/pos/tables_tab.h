#pragma once
// The Tables tab: open tables and bar tabs, each holding an order until it is settled.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class TablesTab : public PageWidget {
  public:
    TablesTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
