/*
 * Checks the two forms in which a password may be stored. hash_pw() gives a bare digest,
 * make_password_hash() a salted Argon2id text, and check_password() accepts both but asks for an
 * upgrade on the first.
 */
#include "core/store/passwords.h"

#include <gtest/gtest.h>

namespace duvarin {
namespace {

TEST(HashPw, IsLowerHexSha256OfUtf8) {
    EXPECT_EQ(hash_pw("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(hash_pw(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // A digest of 32 bytes is 64 hex digits, whatever the length of the input.
    EXPECT_EQ(hash_pw("caf\xc3\xa9").size(), 64u);
}

TEST(PasswordHash, NewHashesAreSaltedAndVerify) {
    std::string a = make_password_hash("kiosk507");
    std::string b = make_password_hash("kiosk507");
    EXPECT_EQ(a.rfind("$argon2id$", 0), 0u);
    // Each call salts afresh, so two hashes of one password differ and only check_password() can
    // tell that they match.
    EXPECT_NE(a, b);
    EXPECT_TRUE(check_password(a, "kiosk507").ok);
    EXPECT_FALSE(check_password(a, "kiosk507").needs_upgrade);
    EXPECT_FALSE(check_password(a, "kiosk508").ok);
    EXPECT_FALSE(check_password(a, "").ok);
}

TEST(PasswordHash, LegacyDigestsStillMatchAndAskForUpgrade) {
    std::string legacy = hash_pw("kiosk507");
    PasswordCheck c = check_password(legacy, "kiosk507");
    EXPECT_TRUE(c.ok);
    EXPECT_TRUE(c.needs_upgrade);
    EXPECT_FALSE(check_password(legacy, "Kiosk507").ok);
    // Anything else stored never matches, not even its own text.
    for (const char* junk : {"", "plain", "$argon2id$broken", "ABCDEF"})
        EXPECT_FALSE(check_password(junk, junk).ok) << junk;
}

}  // namespace
}  // namespace duvarin
