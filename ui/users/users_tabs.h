#pragma once
// The tabs of the users page and of its Staff & Payroll tab: one table each of their ids,
// captions and how each is built.
#include <string>
#include <vector>

#include "ui/widgets/page_context.h"
#include "ui/widgets/tab_entry.h"

namespace duvarin::ui {

enum class UsersTab { Accounts, StaffPayroll };
using UsersTabEntry = TabEntry<UsersTab, Always, PageContext>;
const UsersTabEntry& users_tab(UsersTab tab);
std::vector<UsersTab> users_tabs();
std::string users_tab_caption(UsersTab tab);

enum class PayrollTab { Staff, RunPayroll, History };
using PayrollTabEntry = TabEntry<PayrollTab, Always, PageContext>;
const PayrollTabEntry& payroll_tab(PayrollTab tab);
std::vector<PayrollTab> payroll_tabs();
std::string payroll_tab_caption(PayrollTab tab);

}  // namespace duvarin::ui
