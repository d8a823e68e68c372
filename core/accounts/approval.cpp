#include "core/accounts/approval.h"

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/role.h"

namespace duvarin {

SessionUser check_approval(const Approval& a) {
    auto approver = verify_manager(a.username, a.secret);
    if (!approver) throw UserError(NOT_A_MANAGER);
    return *approver;
}

void confirm_approver(const SessionUser& approver) {
    auto row = q1("SELECT role FROM users WHERE username = ? AND active = 1",
                  {Value(approver.username)});
    if (!row || !is_manager(parse_role(row->text("role")))) throw UserError(NOT_A_MANAGER);
}

}  // namespace duvarin
