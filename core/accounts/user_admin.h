#pragma once
// Managing sign-in accounts: the list, creating one, and the changes an administrator
// makes, each guarded so the shop always keeps an active Admin.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace duvarin {

inline constexpr std::size_t MIN_PASSWORD_LENGTH = 6;

struct UserAccount {
    std::int64_t id = 0;
    std::string username;
    std::string full_name;
    std::string role;
    bool active = false;
    bool locked = false;  // after wrong tries, until the lock ends or an Admin unlocks
};

// What the accounts tab shows: every user by role, then user name (text order).
struct UserAccountsView {
    std::vector<UserAccount> users;
};
UserAccountsView load_user_accounts_view();

// A new account as the form holds it.
struct NewAccount {
    std::string username;  // trimmed here
    std::string full_name;
    std::string role;
    std::string password;  // as typed
};
// Stores the account with a salted slow hash of its password and gives its id. Throws
// UserError "Username and password are required.", "Password must be at least 6
// characters." or "Username '{username}' is already taken." (any letter case).
// `acting` (who made it) is named in its audit entry.
std::int64_t create_account(const NewAccount& a, std::string_view acting = "");

// Each reads the user afresh and checks its guard in the same transaction as the change,
// so two administrators acting at once cannot leave the shop without an active Admin.
// `acting` is the signed-in user's name. A refusal (the last active Admin, one's own
// account, a short password, a user removed meanwhile) is a UserError with its sentence.
// Every change writes its audit entry (below) in the same transaction; a role set to the
// one the user has changes nothing.
void change_role(std::string_view username, std::string_view role, std::string_view acting = "");
void toggle_active(std::string_view username, std::string_view acting);
// Makes the account inactive; one already inactive is refused: "The user '{username}' is
// already inactive. Nothing changed."
void deactivate_account(std::string_view username, std::string_view acting);
// The delete guard alone, read now (to ask the question only when it may go ahead).
void check_delete(std::string_view username, std::string_view acting);
void delete_account(std::string_view username, std::string_view acting);
// Replaces the password (as typed, not trimmed) with its salted slow hash.
void reset_password(std::string_view username, std::string_view password,
                    std::string_view acting = "");

// The audit actions of account changes; the details name the account (never a secret):
// "User added" "{username} ({role})", "Role changed" "{username}: {old} -> {new}",
// "Password reset" "{username}", "PIN set" "{username}", "User deactivated" /
// "User activated" "{username}", "User deleted" "{username} ({role})".

}  // namespace duvarin
