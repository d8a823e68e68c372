#pragma once
// Settings: the signed-in user's own password.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class ChangePasswordSection : public PageWidget {
  public:
    ChangePasswordSection(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
