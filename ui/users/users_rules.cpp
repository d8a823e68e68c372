/*
 * Works only on values already read: one function compares the account list with the session, the
 * others put together texts for the page to show.
 */
#include "ui/users/users_rules.h"

#include "core/store/money.h"

namespace duvarin::ui {

bool session_outlived(const std::vector<UserAccount>& users, const SessionUser& me) {
    for (const UserAccount& u : users)
        if (u.username == me.username) return !u.active || u.role != me.role;
    // No account has that name, which is also the outcome for an empty list.
    return true;
}

std::string pin_prompt(const std::string& username) {
    return "4-6 digit PIN for " + username +
           "\n(used for the fast 'Switch user' on the till):";
}

std::string payroll_summary(const PayrollRunView& v) {
    return "Net wages: " + money_in(v.currency, v.totals.net) + "   ·   PAYE to " +
           v.authority + ": " + money_in(v.currency, v.totals.paye) +
           "   ·   Social security: " + money_in(v.currency, v.totals.nssf);
}

std::string payroll_amount(double x) {
    return group_thousands(x);
}

}  // namespace duvarin::ui
