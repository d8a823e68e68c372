/*
 * Keeps two static tables, one for the page's own tabs and one for the tabs inside Staff &
 * Payroll. Each row ties an id to a caption and a make_tab builder, and the functions below read
 * everything from those rows, so the callers need no list of their own.
 */
#include "ui/users/users_tabs.h"

#include "ui/users/payroll_history_tab.h"
#include "ui/users/run_payroll_tab.h"
#include "ui/users/staff_payroll_tab.h"
#include "ui/users/staff_tab.h"
#include "ui/users/user_accounts_tab.h"

namespace duvarin::ui {

namespace {

// A UsersTab value without a row here has no caption and no builder to look up.
const UsersTabEntry kUsersTabs[] = {
    {UsersTab::Accounts, "User Accounts", nullptr, make_tab<UserAccountsTab>},
    {UsersTab::StaffPayroll, "Staff & Payroll", nullptr, make_tab<StaffPayrollTab>},
};

const PayrollTabEntry kPayrollTabs[] = {
    {PayrollTab::Staff, "Staff", nullptr, make_tab<StaffTab>},
    {PayrollTab::RunPayroll, "Run Payroll", nullptr, make_tab<RunPayrollTab>},
    {PayrollTab::History, "History", nullptr, make_tab<PayrollHistoryTab>},
};

}  // namespace

const UsersTabEntry& users_tab(UsersTab tab) {
    return entry_of(kUsersTabs, tab);
}
std::vector<UsersTab> users_tabs() {
    return shown_ids(kUsersTabs, Always{});
}
std::string users_tab_caption(UsersTab tab) {
    return caption_of(users_tab(tab));
}

const PayrollTabEntry& payroll_tab(PayrollTab tab) {
    return entry_of(kPayrollTabs, tab);
}
std::vector<PayrollTab> payroll_tabs() {
    return shown_ids(kPayrollTabs, Always{});
}
std::string payroll_tab_caption(PayrollTab tab) {
    return caption_of(payroll_tab(tab));
}

}  // namespace duvarin::ui
