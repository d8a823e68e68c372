#include "core/accounts/sign_in_lock.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/accounts/users.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

const char* const kLocked =
    "tom is locked after 5 wrong tries. Try again in 5 min, or ask an Admin to unlock it "
    "under Users.";

class SignInLockTest : public StoreTest {
protected:
    void SetUp() override {
        add_user("mary", "manager1", "Mary K", "Manager");
        add_user("tom", "cashier1", "", "Manager");
        set_pin("tom", Value("2468"));
    }
    // The sentence the check throws; "ok" when it lets the user in, "no" when it says no.
    static std::string outcome(const std::function<std::optional<SessionUser>()>& check) {
        try {
            return check() ? "ok" : "no";
        } catch (const UserError& e) {
            return e.what();
        }
    }
    static std::vector<std::string> audit() {
        std::vector<std::string> out;
        for (const Row& r : q("SELECT username, action, details FROM audit_log ORDER BY id"))
            out.push_back(r.text("username") + " | " + r.text("action") + " | " + r.text("details"));
        return out;
    }
};

struct Way {
    const char* name;
    std::function<std::optional<SessionUser>()> wrong, right;
    const char* what;
};
const std::vector<Way> kWays = {
    {"sign-in", [] { return verify_login("tom", "guess"); },
     [] { return verify_login("tom", "cashier1"); }, "password"},
    {"PIN switch", [] { return verify_pin("tom", Value("1111")); },
     [] { return verify_pin("tom", Value("2468")); }, "PIN"},
    {"approval", [] { return verify_manager("tom", "guess"); },
     [] { return verify_manager("tom", "cashier1"); }, "approval"},
};

// Five wrong tries in a row lock the user for five minutes, in every way in: the sixth try
// is refused even with the right secret, until the lock ends.
TEST_F(SignInLockTest, FiveWrongTriesLockEveryWayInForFiveMinutes) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        ex("DELETE FROM sign_in_failures");
        ex("DELETE FROM audit_log");
        clock::FixedClock at("2026-05-04T10:00:00");
        for (int i = 0; i < MAX_SIGN_IN_FAILURES; ++i) EXPECT_EQ(outcome(way.wrong), "no");
        for (const Way& other : kWays) EXPECT_EQ(outcome(other.right), kLocked) << other.name;
        EXPECT_EQ(outcome(way.wrong), kLocked);
        const std::string failed = std::string("tom | Sign-in failed | tom (wrong ") + way.what + ")";
        EXPECT_EQ(audit(), (std::vector<std::string>{
                               failed, failed, failed, failed, failed,
                               "tom | Account locked | tom for 5 minutes after 5 wrong tries"}));
        {
            clock::FixedClock later("2026-05-04T10:03:30");
            EXPECT_EQ(sign_in_lock_left("tom"), 90);
            EXPECT_EQ(outcome(way.right),
                      "tom is locked after 5 wrong tries. Try again in 1 min 30 s, or ask an "
                      "Admin to unlock it under Users.");
        }
        clock::FixedClock after("2026-05-04T10:05:00");
        EXPECT_EQ(sign_in_lock_left("tom"), std::nullopt);
        EXPECT_EQ(outcome(way.right), "ok");
        EXPECT_FALSE(q1("SELECT 1 FROM sign_in_failures WHERE username='tom'"));
    }
}

// Only wrong tries in a row count: a right one starts the count again. Other users and
// unknown names are not touched.
TEST_F(SignInLockTest, ARightSecretStartsTheCountAgain) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(outcome(kWays[1].wrong), "no");
    EXPECT_EQ(outcome(kWays[0].right), "ok");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(outcome(kWays[2].wrong), "no");
    EXPECT_EQ(outcome(kWays[1].right), "ok");
    EXPECT_EQ(outcome([] { return verify_login("mary", "manager1"); }), "ok");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(outcome([] { return verify_login("ghost", "x"); }), "no");
    EXPECT_FALSE(q1("SELECT 1 FROM sign_in_failures WHERE username IN ('ghost', 'tom')"));
}

// An Admin lifts the lock at once; a user who is not locked is refused, nothing written.
TEST_F(SignInLockTest, AnAdminUnlocks) {
    clock::FixedClock at("2026-05-04T10:00:00");
    const std::vector<std::string> before = audit();
    EXPECT_EQ(outcome([] {
                  unlock_account("tom", "admin");
                  return std::optional<SessionUser>();
              }),
              "tom is not locked. Nothing changed.");
    EXPECT_EQ(audit(), before);
    for (int i = 0; i < MAX_SIGN_IN_FAILURES; ++i) verify_pin("tom", Value("0000"));
    unlock_account("tom", "admin");
    EXPECT_EQ(audit().back(), "admin | Account unlocked | tom");
    EXPECT_EQ(outcome(kWays[1].right), "ok");
    // The count starts from nothing after an unlock.
    for (int i = 0; i < MAX_SIGN_IN_FAILURES - 1; ++i) verify_pin("tom", Value("0000"));
    EXPECT_EQ(sign_in_lock_left("tom"), std::nullopt);
}

}  // namespace
}  // namespace duvarin
