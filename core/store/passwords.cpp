/*
 * Makes and checks digests in two stored forms, told apart by shape alone: 64 lower-case hex
 * digits, or a string starting with "$argon2". The public functions start libsodium before using
 * it, and the static in ensure_sodium makes that happen once per process.
 */
#include "core/store/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace duvarin {

namespace {
void ensure_sodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("The password library could not start.");
}

bool is_legacy_digest(std::string_view s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// check_password compares stored strings with these limits too, so changing one makes existing
// strings report needs_upgrade on their next match.
constexpr unsigned long long kOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kMem = crypto_pwhash_MEMLIMIT_INTERACTIVE;
}  // namespace

std::string hash_pw(std::string_view text) {
    ensure_sodium();
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    static const char* hex = "0123456789abcdef";
    std::string s;
    s.reserve(64);
    for (unsigned char b : out) {
        s += hex[b >> 4];
        s += hex[b & 15];
    }
    return s;
}

std::string make_password_hash(std::string_view secret) {
    ensure_sodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.data(), secret.size(), kOps, kMem) != 0)
        throw std::runtime_error("Not enough memory to protect the password.");
    return out;
}

PasswordCheck check_password(std::string_view stored, std::string_view secret) {
    ensure_sodium();
    if (is_legacy_digest(stored)) {
        std::string digest = hash_pw(secret);
        // is_legacy_digest has already proved that stored holds 64 characters, so the fixed length
        // stays within both buffers.
        bool ok = sodium_memcmp(digest.data(), stored.data(), 64) == 0;
        return {ok, ok};
    }
    // Any other form, an empty one included, matches nothing.
    if (stored.rfind("$argon2", 0) != 0) return {};
    std::string s(stored);  // the library wants a terminated string
    if (crypto_pwhash_str_verify(s.c_str(), secret.data(), secret.size()) != 0) return {};
    return {true, crypto_pwhash_str_needs_rehash(s.c_str(), kOps, kMem) != 0};
}

}  // namespace duvarin
