#pragma once
// Password and PIN digests.
//
// New secrets are stored as Argon2id strings (salted and slow). Databases made by older
// versions hold a bare SHA-256 digest; those still match and are replaced on success.
#include <string>
#include <string_view>

namespace duvarin {

// SHA-256 of the text's UTF-8 bytes as 64 lower-case hex digits (the legacy digest).
std::string hash_pw(std::string_view text);

// A salted Argon2id string for a new password or PIN.
std::string make_password_hash(std::string_view secret);

struct PasswordCheck {
    bool ok = false;
    bool needs_upgrade = false;  // matched a legacy digest or outdated parameters
};
// Compares a secret with a stored digest of either form, in constant time.
PasswordCheck check_password(std::string_view stored, std::string_view secret);

// The fixed prefix that keeps PIN digests apart from password digests.
inline constexpr std::string_view PIN_PREFIX = "wbx:";

}  // namespace duvarin
