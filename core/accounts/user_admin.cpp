/*
 * Creates, changes, removes and lists sign-in accounts while keeping at least one active Admin.
 * The public functions check what only they can see, such as the typed password, turn it into a
 * digest and hand the rest to a declared operation. The operation's "_here" function then opens a
 * transaction, reads the user again, applies its guards, writes the change and its audit entry,
 * and commits last. A refusal is thrown before the write, so it leaves nothing half done. Listing
 * and check_delete only read, and use no operation.
 */
#include "core/accounts/user_admin.h"

#include <array>
#include <optional>

#include "core/store/audit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/passwords.h"
#include "core/store/role.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// Roles are compared as text, so this label has to equal what the role column holds for an Admin.
constexpr const char* ADMIN = label_of(Role::Admin);
constexpr const char* kShortPassword = "Password must be at least 6 characters.";

// Characters, not bytes: "é" is one letter of a password.
bool too_short(std::string_view password) {
    std::size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx and are not counted: "éclair" is 7 bytes but 6
    // characters and passes, while "éclat" is 6 bytes but 5 characters and is too short.
    for (unsigned char c : password) n += (c & 0xC0) != 0x80;
    return n < MIN_PASSWORD_LENGTH;
}

struct Target {
    std::string role;
    bool active = false;
};

// The user's row read now; a name removed meanwhile on another till is a refusal.
Target target_of(std::string_view username) {
    auto row = q1("SELECT role, active FROM users WHERE username = ?", {Value(username)});
    if (!row) throw UserError("The user '" + std::string(username) + "' no longer exists.");
    return {row->text("role"), row->integer("active", 0) == 1};
}

std::int64_t active_admins() {
    // COUNT without GROUP BY gives a row even when no user matches, so the result can be
    // dereferenced at once.
    return q1("SELECT COUNT(*) AS n FROM users WHERE role = ? AND active = 1", {ADMIN})
        ->integer("n");
}

// Shared by check_delete and delete_user_here, so the question on screen and the delete itself
// follow the same rules. The Admin rule comes first: a sole Admin who tries to delete their own
// account is told about the last Admin.
void delete_guard(std::string_view username, std::string_view acting) {
    Target t = target_of(username);
    if (t.role == ADMIN && active_admins() <= 1)
        throw UserError("Cannot delete the last active Admin.");
    if (username == acting) throw UserError("You cannot delete your own account while signed in.");
}

// --- create ---------------------------------------------------------------------------

// The acting user comes last and may be left out, as tills of before it did.
struct CreateAccountArgs {
    static constexpr std::array<const char*, 5> kNames{"username", "full_name", "role",
                                                       "password_hash", "acting"};
    // Four of the five values must arrive. The wire form goes by position, so to_wire, from_wire
    // and kNames have to keep one order, and a further optional value belongs at the end.
    static constexpr std::size_t kRequired = 4;
    std::string username, full_name, role, password_hash, acting;

    WireJson to_wire() const {
        return WireJson::array({username, full_name, role, password_hash, acting});
    }
    static CreateAccountArgs from_wire(const WireArgs& a) {
        return {a.text(0), a.text(1), a.text(2), a.text(3), a.text(4)};
    }
};

// The name check and the insert in one transaction: two tills creating the same name at
// once cannot both pass the check.
std::int64_t create_account_here(const CreateAccountArgs& a) {
    std::string name = trimmed(a.username);
    // Asked again after create_account, because the arguments may have come from another till.
    // Only the digest arrives, so the length of the password cannot be judged at this point.
    if (name.empty() || a.password_hash.empty())
        throw UserError("Username and password are required.");
    if (!parse_role(a.role)) throw UserError("Choose a role: Admin, Manager or Cashier.");
    Transaction tx;
    // Compared without letter case but stored as typed, less the outer blanks: once "anna" exists,
    // " Anna " is refused.
    if (q1("SELECT id FROM users WHERE lower(username) = lower(?)", {name}))
        throw UserError("Username '" + name + "' is already taken.");
    std::int64_t id =
        *ex("INSERT INTO users(username, password_hash, full_name, role, active, created_at) "
            "VALUES(?, ?, ?, ?, 1, ?)",
            {name, a.password_hash, a.full_name, a.role, clock::now()});
    log_audit(a.acting, "User added", name + " (" + a.role + ")");
    tx.commit();
    return id;
}
const Operation<CreateAccountArgs, std::int64_t> CREATE_ACCOUNT{"create_account",
                                                                create_account_here};

// --- guarded changes --------------------------------------------------------------------

struct UserArgs {
    // One shape serves five operations, and the meaning of `other` depends on which one runs. Only
    // change_role and reset_password fill `acting`; the rest carry the acting user in `other`.
    static constexpr std::array<const char*, 3> kNames{"username", "other", "acting"};
    static constexpr std::size_t kRequired = 2;
    std::string username;
    std::string other;   // the new role, the acting user or the new digest
    std::string acting;  // who changes it, where `other` is not already that

    WireJson to_wire() const { return WireJson::array({username, other, acting}); }
    static UserArgs from_wire(const WireArgs& a) { return {a.text(0), a.text(1), a.text(2)}; }
};

void change_role_here(const UserArgs& a) {
    if (!parse_role(a.other)) throw UserError("Choose a role: Admin, Manager or Cashier.");
    Transaction tx;
    Target t = target_of(a.username);
    // Counted even when this admin is inactive: the last active one may be someone else.
    if (t.role == ADMIN && a.other != ADMIN && active_admins() <= 1)
        throw UserError("Cannot demote the last active Admin.");
    // Returns before any write, so setting the role a user already has leaves no audit entry.
    if (t.role == a.other) return;
    ex("UPDATE users SET role = ? WHERE username = ?", {a.other, a.username});
    log_audit(a.acting, "Role changed", a.username + ": " + t.role + " -> " + a.other);
    tx.commit();
}
const Operation<UserArgs, void> CHANGE_USER_ROLE{"change_user_role", change_role_here};

// Makes the account active or not; `to` empty flips it. The last active Admin and one's
// own account (`a.other` is the acting user) are never made inactive.
void set_active(const UserArgs& a, std::optional<bool> to) {
    Transaction tx;
    Target t = target_of(a.username);
    // A flip differs from the current state by definition, so the "already" refusal below can only
    // come from a caller that names the state, as deactivate_here does.
    const bool active = to.value_or(!t.active);
    if (active == t.active)
        throw UserError("The user '" + a.username + "' is already " +
                        (active ? "active" : "inactive") + ". Nothing changed.");
    // The guards concern switching off only. With two active Admins the count is 2 and one may go;
    // at 1 the change is refused. Both reads share the transaction with the update, so the count
    // cannot go stale in between.
    if (!active && t.role == ADMIN && active_admins() <= 1)
        throw UserError("Cannot deactivate the last active Admin.");
    if (!active && a.username == a.other)
        throw UserError("You cannot deactivate your own account while signed in.");
    ex("UPDATE users SET active = ? WHERE username = ?", {active ? 1 : 0, a.username});
    log_audit(a.other, active ? "User activated" : "User deactivated", a.username);
    tx.commit();
}
void toggle_active_here(const UserArgs& a) {
    set_active(a, std::nullopt);
}
const Operation<UserArgs, void> TOGGLE_USER_ACTIVE{"toggle_user_active", toggle_active_here};
void deactivate_here(const UserArgs& a) {
    set_active(a, false);
}
const Operation<UserArgs, void> DEACTIVATE_USER{"deactivate_user", deactivate_here};

void delete_user_here(const UserArgs& a) {
    Transaction tx;
    delete_guard(a.username, a.other);
    // Read before the delete, because the audit entry names the role and the row is gone
    // afterwards.
    const std::string role = target_of(a.username).role;
    ex("DELETE FROM users WHERE username = ?", {a.username});
    log_audit(a.other, "User deleted", a.username + " (" + role + ")");
    tx.commit();
}
const Operation<UserArgs, void> DELETE_USER{"delete_user", delete_user_here};

void reset_password_here(const UserArgs& a) {
    // A digest says nothing about the length of its password, so an empty one is all that can be
    // refused here; reset_password has measured the password itself.
    if (a.other.empty()) throw UserError(kShortPassword);
    Transaction tx;
    // Called for its refusal alone: for a removed user the UPDATE would match no row, yet the
    // reset would still be audited.
    target_of(a.username);
    ex("UPDATE users SET password_hash = ? WHERE username = ?", {a.other, a.username});
    log_audit(a.acting, "Password reset", a.username);
    tx.commit();
}
const Operation<UserArgs, void> RESET_PASSWORD{"reset_password", reset_password_here};

}  // namespace

UserAccountsView load_user_accounts_view() {
    UserAccountsView v;
    // The LEFT JOIN keeps users who have no row of failures. For them, and for a row without a
    // lock time, the comparison is NULL and COALESCE makes it 0, not locked. An ended lock
    // compares as 0 as well.
    for (const Row& r : q("SELECT u.id, u.username, u.full_name, u.role, u.active, "
                          "COALESCE(f.locked_until > ?, 0) AS locked FROM users u "
                          "LEFT JOIN sign_in_failures f ON f.username = u.username "
                          "ORDER BY u.role, u.username",
                          {clock::now()}))
        v.users.push_back({r.integer("id"), r.text("username"), r.text("full_name"),
                           r.text("role"), r.integer("active", 0) == 1,
                           r.integer("locked", 0) == 1});
    return v;
}

std::int64_t create_account(const NewAccount& a, std::string_view acting) {
    // The name is judged trimmed but the password as typed, so blanks count as characters of a
    // password. The role and a taken name are left to create_account_here.
    if (trimmed(a.username).empty() || a.password.empty())
        throw UserError("Username and password are required.");
    if (too_short(a.password)) throw UserError(kShortPassword);
    // Hashed here: the password itself never travels to another till.
    return CREATE_ACCOUNT(
        {a.username, a.full_name, a.role, make_password_hash(a.password), std::string(acting)});
}

void change_role(std::string_view username, std::string_view role, std::string_view acting) {
    CHANGE_USER_ROLE({std::string(username), std::string(role), std::string(acting)});
}

void toggle_active(std::string_view username, std::string_view acting) {
    // The acting user goes into `other`, where set_active compares it with the account; `acting`
    // stays empty.
    TOGGLE_USER_ACTIVE({std::string(username), std::string(acting)});
}

void deactivate_account(std::string_view username, std::string_view acting) {
    DEACTIVATE_USER({std::string(username), std::string(acting)});
}

void check_delete(std::string_view username, std::string_view acting) {
    // The guard reads twice, first the user and then the number of active Admins, and writes
    // nothing. Its answer may be outdated by the time the delete is confirmed, so delete_user_here
    // asks again.
    ReadSnapshot snapshot;
    delete_guard(username, acting);
}

void delete_account(std::string_view username, std::string_view acting) {
    DELETE_USER({std::string(username), std::string(acting)});
}

void reset_password(std::string_view username, std::string_view password,
                    std::string_view acting) {
    // The last place where the password is still readable, so its length has to be checked before
    // hashing.
    if (too_short(password)) throw UserError(kShortPassword);
    RESET_PASSWORD({std::string(username), make_password_hash(password), std::string(acting)});
}

}  // namespace duvarin
