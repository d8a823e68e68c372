#pragma once
// The users page: sign-in accounts, and staff with their payroll.
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class UsersPage : public PageWidget {
  public:
    UsersPage(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
