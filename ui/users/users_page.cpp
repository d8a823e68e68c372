#include "ui/users/users_page.h"

#include <QTabWidget>

#include "ui/users/staff_payroll_tab.h"
#include "ui/users/user_accounts_tab.h"
#include "ui/users/users_tabs.h"
#include "ui/widgets/header.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

UsersPage::UsersPage(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "usersPage", parent) {
    header(this, "👥  Users & Staff");
    QTabWidget* tabs = sub_tabs(this, "usersTabs");
    for (UsersTab tab : users_tabs()) {
        QWidget* w = nullptr;
        switch (tab) {
            case UsersTab::Accounts:
                w = new UserAccountsTab(ctx_, tabs);
                break;
            case UsersTab::StaffPayroll:
                w = new StaffPayrollTab(ctx_, tabs);
                break;
        }
        add_sub_tab(tabs, w, QString::fromStdString(users_tab_caption(tab)));
    }
}

}  // namespace duvarin::ui
