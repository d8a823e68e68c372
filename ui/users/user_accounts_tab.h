#pragma once
// The User Accounts tab: sign-in accounts, roles, passwords and till PINs.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class UserAccountsTab : public PageWidget {
  public:
    UserAccountsTab(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
