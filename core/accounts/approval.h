#pragma once
// A manager's approval checked where the data is: the operation that needs it carries the
// approver's name and password and checks them itself, on the Main till when a client till
// sends it, so no screen and no request can go around it.
#include <string>
#include <string_view>

#include "core/accounts/users.h"

namespace duvarin {

class WireArgs;

struct Approval {
    std::string username;
    std::string secret;  // the password, as typed; never stored or logged
};

inline constexpr const char* NOT_A_MANAGER = "Not a valid manager/admin login.";

// The approver when the name and password sign in as an Admin or Manager; a wrong one
// counts toward that user's lock and a locked user is refused (sign_in_lock.h). Throws
// UserError NOT_A_MANAGER otherwise. Called before the operation's transaction, so a
// refused try is still counted.
SessionUser check_approval(const Approval& a);

// Inside the operation's transaction: the approver is still an active Admin or Manager
// (not deactivated or demoted since the check); throws UserError NOT_A_MANAGER otherwise.
void confirm_approver(const SessionUser& approver);

// Inside the transaction, the change's own audit entry: confirms the approver as above,
// then writes `action`/`details` by `asked_by` (who asked; the approver when empty) with
// the approver's user name as approved_by.
void audit_approved(const SessionUser& approver, std::string_view asked_by,
                    std::string_view action, std::string_view details);

// The two wire arguments an approval travels as ("approver", "approver_secret"); read back
// from positions `at` and `at + 1` (missing ones are blank, which no manager signs in as).
Approval approval_from_wire(const WireArgs& a, std::size_t at);

}  // namespace duvarin
