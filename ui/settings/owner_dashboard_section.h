#pragma once
// Settings: the owner dashboard push of this device.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class OwnerDashboardSection : public PageWidget {
  public:
    OwnerDashboardSection(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
