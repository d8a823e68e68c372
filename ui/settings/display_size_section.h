#pragma once
// Settings: the display size.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class DisplaySizeSection : public PageWidget {
  public:
    DisplaySizeSection(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
