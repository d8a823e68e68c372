#pragma once
// The Rooms tab: the rooms, their guests and folios.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class RoomsTab : public PageWidget {
  public:
    RoomsTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
