#pragma once
// The tabs of the users page and of its Staff & Payroll tab, in order, with captions.
#include <string>
#include <vector>

namespace duvarin::ui {

enum class UsersTab { Accounts, StaffPayroll };
std::vector<UsersTab> users_tabs();
std::string users_tab_caption(UsersTab tab);

enum class PayrollTab { Staff, RunPayroll, History };
std::vector<PayrollTab> payroll_tabs();
std::string payroll_tab_caption(PayrollTab tab);

}  // namespace duvarin::ui
