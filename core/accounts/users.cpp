/*
 * Checks passwords, PINs and manager approvals, and stores new secrets as digests. The three
 * verify functions go through check_login to one operation, whose check_secret_here refuses a
 * locked user, compares the secret with the stored digest, and then either counts a failure or
 * clears the count. The user found travels back as a JSON array of three strings, and empty
 * strings stand for a refusal. A lock is reported differently, as a UserError, so callers can tell
 * it from a wrong secret. Digests of new PINs and passwords are made before the database is
 * touched.
 */
#include "core/accounts/users.h"

#include <array>
#include <cctype>

#include "core/store/audit.h"
#include "core/accounts/sign_in_lock.h"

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

SessionUser session_of(const Row& r) {
    return {r.text("username"), r.text("full_name"), r.text("role")};
}

std::optional<Row> active_user(std::string_view username) {
    return q1("SELECT id, username, full_name, role, password_hash, pin FROM users "
              "WHERE username=? AND active=1",
              {Value(username)});
}

// Replaces a legacy digest with the current form, unless it changed meanwhile.
void upgrade(std::int64_t id, const char* column, const std::string& old_digest,
             std::string_view secret) {
    // A column name cannot be a bound parameter, so it is joined into the text; check_secret_here
    // passes one of two fixed names. Matching the old digest keeps a password or PIN set in the
    // meantime from being overwritten with the one just checked.
    std::string sql = std::string("UPDATE users SET ") + column + "=? WHERE id=? AND " + column +
                      "=?";
    ex(sql, {make_password_hash(secret), id, old_digest});
}

struct SetPinArgs {
    static constexpr std::array<const char*, 3> kNames{"username", "pin_hash", "acting"};
    static constexpr std::size_t kRequired = 2;
    std::string username, pin_hash, acting;

    WireJson to_wire() const { return WireJson::array({username, pin_hash, acting}); }
    static SetPinArgs from_wire(const WireArgs& a) { return {a.text(0), a.text(1), a.text(2)}; }
};
void set_pin_here(const SetPinArgs& a) {
    if (a.pin_hash.empty()) throw UserError("PIN must be 4-6 digits.");
    Transaction tx;
    ex("UPDATE users SET pin=? WHERE username=?", {a.pin_hash, a.username});
    // For an unknown name the UPDATE above matched no row, and leaving here skips the audit entry.
    if (!q1("SELECT 1 FROM users WHERE username=?", {a.username})) return;
    log_audit(a.acting, "PIN set", a.username);
    tx.commit();
}
// The digest is made on the till where the PIN was typed: the PIN itself never travels.
const Operation<SetPinArgs, void> SET_PIN{"set_pin", set_pin_here};

struct SecretArgs {
    static constexpr std::array<const char*, 3> kNames{"username", "secret", "what"};
    static constexpr std::size_t kRequired = 3;
    std::string username, secret, what;  // what: "password", "PIN" or "approval"

    WireJson to_wire() const { return WireJson::array({username, secret, what}); }
    static SecretArgs from_wire(const WireArgs& a) {
        SecretArgs out{a.text(0), a.text(1), a.text(2)};
        // Whatever is neither "PIN" nor "approval" is treated as a password, so the audit text
        // names one of three kinds.
        if (out.what != "PIN" && out.what != "approval") out.what = "password";
        return out;
    }
};

// Every way in, checked where the accounts are: the digests never leave the Main till,
// and a wrong secret is counted there against the user as `what`. An empty user name in
// the answer is a refusal.
SessionUser check_secret_here(const SecretArgs& a) {
    // Comes before the secret is looked at, so even the right one is refused during a lock.
    refuse_if_locked(a.username);
    const bool pin = a.what == "PIN";
    const char* column = pin ? "pin" : "password_hash";
    // A PIN is checked with the same prefix and trimming that set_pin used when hashing; a change
    // to one side alone would make stored PINs stop matching. A password is taken exactly as
    // typed.
    const std::string secret = pin ? std::string(PIN_PREFIX) + trimmed(a.secret) : a.secret;
    auto row = active_user(a.username);
    std::string stored = row ? row->text(column) : std::string();
    // An unknown or inactive user, or a PIN check for someone without a PIN, never reaches
    // check_password and takes the failure path with an empty result. An inactive user's failures
    // still count, since record_failure asks only whether the name exists.
    PasswordCheck check =
        row && !(pin && stored.empty()) ? check_password(stored, secret) : PasswordCheck{};
    if (!check.ok) {
        record_sign_in_failure(a.username, a.what);
        return {};
    }
    // Possible only now, while the secret that matched the old digest is at hand in readable form.
    if (check.needs_upgrade) upgrade(row->integer("id"), column, stored, secret);
    clear_sign_in_failures(a.username);
    return session_of(*row);
}
const Operation<SecretArgs, SessionUser> CHECK_SECRET{"check_secret", check_secret_here};

std::optional<SessionUser> check_login(std::string_view username, std::string_view secret,
                                       std::string_view what) {
    SessionUser u = CHECK_SECRET({std::string(username), std::string(secret), std::string(what)});
    if (u.username.empty()) return std::nullopt;
    return u;
}

}  // namespace

WireJson result_to_wire(const SessionUser& u) {
    return WireJson::array({u.username, u.full_name, u.role});
}

// The second parameter carries no data; it picks the overload by result type, which C++ cannot do
// from the return type. The order of the strings has to match result_to_wire.
SessionUser result_from_wire(const WireJson& j, std::type_identity<SessionUser>) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_string() || !j[1].is_string() ||
        !j[2].is_string())
        unreadable_answer();
    return {j[0].get<std::string>(), j[1].get<std::string>(), j[2].get<std::string>()};
}

std::optional<SessionUser> verify_login(std::string_view username, std::string_view password) {
    return check_login(username, password, "password");
}

void set_pin(std::string_view username, const Value& pin, std::string_view acting) {
    std::string digits = trimmed(pin.text());
    bool ok = digits.size() >= 4 && digits.size() <= 6;
    // isdigit is undefined for negative values, which a plain char can hold for non-ASCII input,
    // hence the cast. " 0427 " passes as four digits; "427" and "04a7" do not.
    for (char c : digits) ok = ok && std::isdigit(static_cast<unsigned char>(c));
    if (!ok) throw UserError("PIN must be 4-6 digits.");
    SET_PIN({std::string(username), make_password_hash(std::string(PIN_PREFIX) + digits),
             std::string(acting)});
}

std::optional<SessionUser> verify_pin(std::string_view username, const Value& pin) {
    return check_login(username, pin.text(), "PIN");
}

std::optional<SessionUser> verify_manager(std::string_view username, std::string_view password) {
    auto user = check_login(username, password, "approval");
    // The role is judged after the secret, so a Cashier with the right password gets nothing here,
    // yet the try is not counted as wrong and the earlier failures are cleared.
    if (!user || !is_manager(parse_role(user->role))) return std::nullopt;
    return user;
}

std::int64_t add_user(std::string_view username, std::string_view password,
                      std::string_view full_name, std::string_view role) {
    return *ex("INSERT INTO users(username, password_hash, full_name, role, active, created_at) "
               "VALUES(?, ?, ?, ?, 1, ?)",
               {Value(username), make_password_hash(password), Value(full_name), Value(role),
                clock::now()});
}

// An unknown name matches no row and raises no error.
void set_password(std::string_view username, std::string_view password) {
    ex("UPDATE users SET password_hash=? WHERE username=?",
       {make_password_hash(password), Value(username)});
}

}  // namespace duvarin
