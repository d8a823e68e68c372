#include "users/user_accounts_tab.h"

namespace duvarin::ui {

UserAccountsTab::UserAccountsTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "userAccountsTab", parent) {}

}  // namespace duvarin::ui
