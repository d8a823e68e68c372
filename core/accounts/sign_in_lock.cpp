/*
 * Counts wrong secrets per user and turns the fifth in a row into a timed lock. One row of
 * sign_in_failures per user carries both the running count and the end of the lock, and the
 * functions meet in that row. A check of a secret calls refuse_if_locked first, then either
 * record_sign_in_failure or clear_sign_in_failures; with the lock asked later, a right secret
 * could pass during it. Lifting a lock by hand goes through the declared operation at the end of
 * the unnamed namespace.
 */
#include "core/accounts/sign_in_lock.h"

#include <array>
#include <ctime>

#include "core/store/audit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// A moment as seconds of the local clock; nothing when unreadable.
std::optional<std::time_t> seconds_of(const std::string& moment) {
    std::optional<std::tm> t = clock::read_moment(moment);
    if (!t) return std::nullopt;
    return std::mktime(&*t);
}

std::string moment_after(int seconds) {
    std::tm t = clock::local_now();
    t.tm_sec += seconds;
    // With -1 mktime works out for itself whether summer time holds at the new moment. The seconds
    // may exceed 59 until then: 12:58:30 plus 300 has tm_sec at 330 and becomes 13:03:30.
    t.tm_isdst = -1;
    std::mktime(&t);  // carries the seconds into minutes, hours and days
    return clock::format(t, "%Y-%m-%dT%H:%M:%S");
}

// 252 gives "4 min 12 s", 300 gives "5 min" and 45 gives "45 s".
std::string time_text(int seconds) {
    const int m = seconds / 60, s = seconds % 60;
    if (m == 0) return std::to_string(s) + " s";
    return std::to_string(m) + " min" + (s ? " " + std::to_string(s) + " s" : "");
}

struct NameArgs {
    static constexpr std::array<const char*, 2> kNames{"username", "other"};
    static constexpr std::size_t kRequired = 2;
    std::string username, other;  // the kind of secret, or the acting user

    WireJson to_wire() const { return WireJson::array({username, other}); }
    static NameArgs from_wire(const WireArgs& a) { return {a.text(0), a.text(1)}; }
};

void record_failure(const NameArgs& a) {
    Transaction tx;
    if (!q1("SELECT 1 FROM users WHERE username = ?", {a.username})) return;
    auto row = q1("SELECT failures FROM sign_in_failures WHERE username = ?", {a.username});
    const std::int64_t failures = (row ? row->integer("failures", 0) : 0) + 1;
    log_audit(a.username, "Sign-in failed", a.username + " (wrong " + a.other + ")");
    // Four stored failures and this one make 5, so the row gets a lock end 300 seconds ahead.
    if (failures >= MAX_SIGN_IN_FAILURES) {
        // The count starts again when the lock ends.
        ex("INSERT INTO sign_in_failures(username, failures, locked_until) VALUES(?, 0, ?) "
           "ON CONFLICT(username) DO UPDATE SET failures = 0, locked_until = excluded.locked_until",
           {a.username, moment_after(SIGN_IN_LOCK_SECONDS)});
        log_audit(a.username, "Account locked",
                  a.username + " for " + std::to_string(SIGN_IN_LOCK_SECONDS / 60) +
                      " minutes after " + std::to_string(MAX_SIGN_IN_FAILURES) + " wrong tries");
    } else {
        // locked_until is left as it is: after an ended lock it stays behind as a past moment,
        // which sign_in_lock_left takes for no lock, while the count climbs again from 1.
        ex("INSERT INTO sign_in_failures(username, failures) VALUES(?, ?) "
           "ON CONFLICT(username) DO UPDATE SET failures = excluded.failures",
           {a.username, failures});
    }
    tx.commit();
}

void unlock_here(const NameArgs& a) {
    Transaction tx;
    // A count without a lock is refused too: three wrong tries stay on record.
    if (!sign_in_lock_left(a.username))
        throw UserError(a.username + " is not locked. Nothing changed.");
    ex("DELETE FROM sign_in_failures WHERE username = ?", {a.username});
    log_audit(a.other, "Account unlocked", a.username);
    tx.commit();
}
const Operation<NameArgs, void> UNLOCK_ACCOUNT{"unlock_account", unlock_here};

}  // namespace

std::optional<int> sign_in_lock_left(std::string_view username) {
    auto row = q1("SELECT locked_until FROM sign_in_failures WHERE username = ?", {Value(username)});
    if (!row || row->text("locked_until").empty()) return std::nullopt;
    auto until = seconds_of(row->text("locked_until"));
    auto now = seconds_of(clock::now());
    // A lock that ends this very second is over, so a returned value is at least 1.
    if (!until || !now || *until <= *now) return std::nullopt;
    return static_cast<int>(*until - *now);
}

void refuse_if_locked(std::string_view username) {
    if (auto left = sign_in_lock_left(username))
        throw UserError(std::string(username) + " is locked after " +
                        std::to_string(MAX_SIGN_IN_FAILURES) + " wrong tries. Try again in " +
                        time_text(*left) + ", or ask an Admin to unlock it under Users.");
}

// Both run inside the check of a secret, on the till that keeps the accounts: another
// till cannot clear a row of failures to go on guessing.
void record_sign_in_failure(std::string_view username, std::string_view what) {
    record_failure({std::string(username), std::string(what)});
}

// A lock still running is kept, even one set by another check after this one had passed
// refuse_if_locked.
void clear_sign_in_failures(std::string_view username) {
    ex("DELETE FROM sign_in_failures WHERE username = ? AND "
       "(locked_until IS NULL OR locked_until <= ?)",
       {Value(username), clock::now()});
}

void unlock_account(std::string_view username, std::string_view acting) {
    UNLOCK_ACCOUNT({std::string(username), std::string(acting)});
}

}  // namespace duvarin
