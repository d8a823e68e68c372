#pragma once
// The users page's rules, without widgets.
#include <string>
#include <vector>

#include "core/accounts/user_admin.h"
#include "core/accounts/users.h"
#include "core/tax/payroll_views.h"

namespace duvarin::ui {

// True when the signed-in user's account, as just read, no longer carries the session:
// gone, inactive, or with another role. The session then ends, so it never keeps a role
// the account no longer has.
bool session_outlived(const std::vector<UserAccount>& users, const SessionUser& me);

// Said before the session ends that way.
inline constexpr const char* SIGN_IN_AGAIN = "Your account has changed. Please sign in again.";

// The title and the prompt of "Set PIN".
inline constexpr const char* PIN_PROMPT_TITLE = "Set PIN";
std::string pin_prompt(const std::string& username);

// The bold line under the payroll preview.
std::string payroll_summary(const PayrollRunView& view);

// A payroll amount: whole, grouped, no currency (300000 shows as 300,000).
std::string payroll_amount(double x);

}  // namespace duvarin::ui
