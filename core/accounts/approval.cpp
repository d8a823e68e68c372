/*
 * Turns a typed name and password into a SessionUser, then reads that user's row again when the
 * audit entry is written, so the second check needs no password.
 */
#include "core/accounts/approval.h"

#include "core/store/audit.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/role.h"
#include "core/store/wire_args.h"

namespace duvarin {

SessionUser check_approval(const Approval& a) {
    auto approver = verify_manager(a.username, a.secret);
    if (!approver) throw UserError(NOT_A_MANAGER);
    return *approver;
}

void confirm_approver(const SessionUser& approver) {
    auto row = q1("SELECT role FROM users WHERE username = ? AND active = 1",
                  {Value(approver.username)});
    // No row means the user is gone or inactive; the role comes from the table, not from
    // `approver`, whose copy may be out of date.
    if (!row || !is_manager(parse_role(row->text("role")))) throw UserError(NOT_A_MANAGER);
}

void audit_approved(const SessionUser& approver, std::string_view asked_by,
                    std::string_view action, std::string_view details) {
    confirm_approver(approver);
    log_audit(asked_by.empty() ? std::string_view(approver.username) : asked_by, action, details,
              approver.username);
}

Approval approval_from_wire(const WireArgs& a, std::size_t at) {
    return {a.text(at), a.text(at + 1)};
}

}  // namespace duvarin
