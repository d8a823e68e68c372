/*
 * Covers the three ways to prove who one is, by password, by PIN and by manager approval, and the
 * storing of the secrets behind them. Each test starts with the store's admin, a Manager and a
 * Cashier without PINs, and reads the stored columns directly where the form of a hash matters.
 */
#include "core/accounts/users.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/passwords.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

class UsersTest : public StoreTest {
protected:
    void SetUp() override {
        add_user("mary", "manager1", "Mary K", "Manager");
        add_user("tom", "cashier1", "", "Cashier");
    }
    // A column name cannot be bound as a parameter, so it is joined into the SQL and must be a
    // literal from the test; the user name is bound.
    std::string column(const char* col, const char* user) {
        return q1(std::string("SELECT ") + col + " FROM users WHERE username=?", {user})->text(col);
    }
};

TEST_F(UsersTest, SignInNeedsAnActiveUserAndTheExactPassword) {
    auto admin = verify_login("admin", "kiosk507");
    ASSERT_TRUE(admin);
    EXPECT_EQ(*admin, (SessionUser{"admin", "Administrator", "Admin"}));
    EXPECT_EQ(verify_login("tom", "cashier1")->full_name, "");

    EXPECT_FALSE(verify_login("Admin", "kiosk507"));  // names are case-sensitive
    EXPECT_FALSE(verify_login(" admin", "kiosk507"));
    EXPECT_FALSE(verify_login("admin", "kiosk507 "));
    EXPECT_FALSE(verify_login("nobody", "kiosk507"));
    ex("UPDATE users SET active=0 WHERE username='tom'");
    EXPECT_FALSE(verify_login("tom", "cashier1"));
}

// hash_pw plants a digest of the older form. The first right password replaces it with a salted
// hash, and later sign-ins are checked against that one.
TEST_F(UsersTest, LegacyPasswordSignsInOnceAndIsUpgraded) {
    ex("UPDATE users SET password_hash=? WHERE username='mary'", {hash_pw("oldpass")});
    ASSERT_TRUE(verify_login("mary", "oldpass"));
    std::string stored = column("password_hash", "mary");
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(verify_login("mary", "oldpass"));
    EXPECT_FALSE(verify_login("mary", "wrong"));
    EXPECT_EQ(column("password_hash", "mary"), stored);  // a failure changes nothing
}

TEST_F(UsersTest, PinMustBeFourToSixDigits) {
    // A blank inside the PIN is refused, though outer ones are trimmed. The last entry is four
    // digits in another script: only 0 to 9 count.
    for (const char* bad : {"12a4", "123", "1234567", "", "    ", "12 34", "-1234", "١٢٣٤"}) {
        try {
            set_pin("tom", bad);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "PIN must be 4-6 digits.");
        }
    }
    EXPECT_EQ(column("pin", "tom"), "");
    // A PIN may also arrive as a number: 98765 is taken as its five digits.
    for (const Value& good : {Value("1234"), Value("123456"), Value(98765)}) EXPECT_NO_THROW(set_pin("tom", good));
    EXPECT_NO_THROW(set_pin("ghost", "1234"));  // an unknown user changes nothing
}

TEST_F(UsersTest, PinSwitchTrimsBlanksAndNeedsAPin) {
    EXPECT_FALSE(verify_pin("tom", ""));  // no PIN yet: nothing works, also empty
    EXPECT_FALSE(verify_pin("tom", "0000"));

    set_pin("tom", "  4321 ");
    std::string stored = column("pin", "tom");
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
    // The hash is made over the trimmed PIN with "wbx:" in front, so a change of that prefix would
    // make stored PINs fail.
    EXPECT_TRUE(check_password(stored, "wbx:4321").ok);
    auto user = verify_pin("tom", "4321 ");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->username, "tom");
    EXPECT_FALSE(verify_pin("tom", "1234"));
    // Mary has no PIN, and another user's does not work for her.
    EXPECT_FALSE(verify_pin("mary", "4321"));

    ex("UPDATE users SET active=0 WHERE username='tom'");
    EXPECT_FALSE(verify_pin("tom", "4321"));
}

TEST_F(UsersTest, LegacyPinDigestIsUpgraded) {
    // The older digest has to be built with the same prefix, or the PIN would not match and no
    // upgrade would happen.
    ex("UPDATE users SET pin=? WHERE username='tom'", {hash_pw("wbx:2468")});
    EXPECT_TRUE(verify_pin("tom", "2468"));
    EXPECT_EQ(column("pin", "tom").rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(verify_pin("tom", "2468"));
}

TEST_F(UsersTest, ManagerApprovalNeedsAdminOrManager) {
    // The password is right; it is the Cashier role that is refused.
    EXPECT_FALSE(verify_manager("tom", "cashier1"));
    EXPECT_EQ(verify_manager("mary", "manager1")->role, "Manager");
    EXPECT_EQ(verify_manager("admin", "kiosk507")->username, "admin");
    EXPECT_FALSE(verify_manager("mary", "wrong"));
}

TEST_F(UsersTest, UserNamesAreUniqueAndPasswordsCanChange) {
    // A taken name surfaces here as a database error; create_account is the call that turns it
    // into a sentence.
    EXPECT_THROW(add_user("tom", "x", "", "Cashier"), DbError);
    set_password("tom", "newpass9");
    EXPECT_FALSE(verify_login("tom", "cashier1"));
    EXPECT_TRUE(verify_login("tom", "newpass9"));
}

}  // namespace
}  // namespace duvarin
