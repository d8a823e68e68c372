#pragma once
// Sign-in checks, PINs, manager approval and user accounts.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/store/value.h"

namespace duvarin {

struct SessionUser {
    std::string username;
    std::string full_name;  // may be empty
    std::string role;       // as stored: a label of ROLE_TABLE (store/role.h)
    bool operator==(const SessionUser&) const = default;
};

// A user as a check's answer travels from the Main till.
using WireJson = nlohmann::ordered_json;
WireJson result_to_wire(const SessionUser& u);
SessionUser result_from_wire(const WireJson& j, std::type_identity<SessionUser>);

// The name a user is shown and recorded under: the full name, else the user name.
inline std::string display_name(const SessionUser& u) {
    return u.full_name.empty() ? u.username : u.full_name;
}

// The user when an active account has exactly this name and password; else nothing.
// A matching legacy digest is replaced by the current form. Each of the three checks runs
// where the accounts are (on the Main till for a client till: the digests never travel),
// counts a wrong secret against the user and throws UserError while the user is locked
// (sign_in_lock.h).
std::optional<SessionUser> verify_login(std::string_view username, std::string_view password);

// Stores the user's PIN (4-6 digits after trimming blanks) with the audit entry "PIN set"
// by `acting`, in one transaction; throws UserError "PIN must be 4-6 digits." otherwise.
// An unknown user name changes nothing.
void set_pin(std::string_view username, const Value& pin, std::string_view acting = "");

// The user when an active account has this name and a PIN that matches (blanks trimmed).
std::optional<SessionUser> verify_pin(std::string_view username, const Value& pin);

// The approver when the credentials sign in and the role is Admin or Manager.
std::optional<SessionUser> verify_manager(std::string_view username, std::string_view password);

// Adds a user with a protected password; returns the new id. A second user with the same
// name fails with the database's own error.
std::int64_t add_user(std::string_view username, std::string_view password,
                      std::string_view full_name, std::string_view role);
// Replaces a user's password.
void set_password(std::string_view username, std::string_view password);

}  // namespace duvarin
