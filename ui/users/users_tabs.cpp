#include "ui/users/users_tabs.h"

namespace duvarin::ui {

std::vector<UsersTab> users_tabs() {
    return {UsersTab::Accounts, UsersTab::StaffPayroll};
}

std::string users_tab_caption(UsersTab tab) {
    switch (tab) {
        case UsersTab::Accounts:
            return "User Accounts";
        case UsersTab::StaffPayroll:
            return "Staff & Payroll";
    }
    return {};
}

std::vector<PayrollTab> payroll_tabs() {
    return {PayrollTab::Staff, PayrollTab::RunPayroll, PayrollTab::History};
}

std::string payroll_tab_caption(PayrollTab tab) {
    switch (tab) {
        case PayrollTab::Staff:
            return "Staff";
        case PayrollTab::RunPayroll:
            return "Run Payroll";
        case PayrollTab::History:
            return "History";
    }
    return {};
}

}  // namespace duvarin::ui
