#pragma once
// Pharmacy, Controlled Register: prescription-only and controlled medicines dispensed.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class ControlledRegisterTab : public PageWidget {
  public:
    ControlledRegisterTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
