#pragma once
// No guessing: wrong passwords and PINs are counted per user in the database, so the
// count holds across tills and restarts. After MAX_SIGN_IN_FAILURES in a row the user is
// locked for SIGN_IN_LOCK_SECONDS: every check of that user (sign-in, PIN switch, manager
// approval) is refused, even with the right secret, until the lock ends or an Admin
// unlocks. Failures, locks and unlocks are audited.
#include <optional>
#include <string>
#include <string_view>

namespace duvarin {

inline constexpr int MAX_SIGN_IN_FAILURES = 5;
inline constexpr int SIGN_IN_LOCK_SECONDS = 300;

// Seconds left of the user's lock, or nothing when the user may try.
std::optional<int> sign_in_lock_left(std::string_view username);

// Throws UserError "{username} is locked after 5 wrong tries. Try again in 4 min 12 s, or
// ask an Admin to unlock it under Users." while the user is locked.
void refuse_if_locked(std::string_view username);

// The two below are parts of the check of a secret (users.h), which runs where the
// accounts are; no other till asks for them.

// Counts one wrong secret of an existing user ("password", "PIN" or "approval"): audited
// "Sign-in failed" "{username} (wrong {what})"; the fifth in a row locks the user, audited
// "Account locked" "{username} for 5 minutes after 5 wrong tries". An unknown name counts
// nothing. One transaction.
void record_sign_in_failure(std::string_view username, std::string_view what);

// A right secret ends the row of failures (nothing is written when there was none).
void clear_sign_in_failures(std::string_view username);

// An Admin lifts the lock and the count: audited "Account unlocked" "{username}" by
// `acting`. Throws UserError "{username} is not locked. Nothing changed." otherwise.
void unlock_account(std::string_view username, std::string_view acting);

}  // namespace duvarin
