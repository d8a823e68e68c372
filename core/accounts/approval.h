#pragma once
// A manager's approval checked where the data is: the operation that needs it carries the
// approver's name and password and checks them itself, on the Main till when a client till
// sends it, so no screen and no request can go around it.
#include <string>

#include "core/accounts/users.h"

namespace duvarin {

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

}  // namespace duvarin
