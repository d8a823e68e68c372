/*
 * Pins down what account administration may do to the users table and what it leaves in the audit
 * log. The helpers turn both into plain strings: a test takes a snapshot of the users, runs a
 * change or a refused call, then compares the snapshot and the sentence thrown. Seeding adds three
 * accounts to the admin a new store already holds, with one active Admin among the four, so the
 * last-Admin guard is within reach from the start. The guard table takes a new store for each
 * case, while the audit table runs its cases in order on one store.
 */
#include "core/accounts/user_admin.h"

#include <gtest/gtest.h>

#include <barrier>
#include <functional>
#include <string>
#include <thread>

#include "core/accounts/users.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/passwords.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;
using testing::TempStore;

// Every column of every user, to show that a refusal changed nothing.
std::string users_table() {
    // A password reset shows up here through the hash. The pin column is not read, so a changed
    // PIN leaves this text the same.
    std::string out;
    for (const Row& r : q("SELECT username, password_hash, full_name, role, active FROM users "
                          "ORDER BY id"))
        out += r.text("username") + "|" + r.text("password_hash") + "|" + r.text("full_name") +
               "|" + r.text("role") + "|" + std::to_string(r.integer("active")) + "\n";
    return out;
}

std::int64_t active_admins() {
    // COUNT without GROUP BY gives one row even when no user matches, so the result is
    // dereferenced without a check.
    return q1("SELECT COUNT(*) AS n FROM users WHERE role='Admin' AND active=1")->integer("n");
}

// "admin" (the first, active Admin) plus an inactive Admin, a Manager and a Cashier. The
// digests are placeholders: these cases never sign in.
void seed_accounts() {
    // Ids follow the order of this insert, after the admin's, and users_table() reads in id order.
    // With boss inactive, active_admins() is 1. Plain SQL leaves no audit entry, which the audit
    // tests count on.
    ex("INSERT INTO users(username, password_hash, full_name, role, active) VALUES "
       "('boss', 'x', 'Second admin', 'Admin', 0), ('mary', 'x', 'Mary K', 'Manager', 1), "
       "('tom', 'x', '', 'Cashier', 1)");
}

// The sentence of the UserError the action throws; empty when it goes through.
std::string refusal_of(const std::function<void()>& act) {
    // Catches UserError and nothing else: a database error is no refusal and passes on to the
    // caller.
    try {
        act();
        return "";
    } catch (const UserError& e) {
        return e.what();
    }
}

const char* const kDemote = "Cannot demote the last active Admin.";
const char* const kDeactivate = "Cannot deactivate the last active Admin.";
const char* const kDelete = "Cannot delete the last active Admin.";
const char* const kOwnDeactivate = "You cannot deactivate your own account while signed in.";
const char* const kOwnDelete = "You cannot delete your own account while signed in.";
const char* const kShort = "Password must be at least 6 characters.";

// arrange brings the seeded store to the state the case needs; act is the one call under test.
struct GuardCase {
    const char* name;
    std::function<void()> arrange;
    std::function<void()> act;
    std::string refusal;  // empty when the change is made
};

// A plain TEST, not the fixture, because the store has to be new for each case and not once for
// the whole test.
TEST(UserAdminGuards, TheLastActiveAdminAndTheOwnAccountAreKept) {
    auto activate_boss = [] { ex("UPDATE users SET active=1 WHERE username='boss'"); };
    auto nothing = [] {};
    // The guard counts active Admins, whoever the target is: with one active, demoting or deleting
    // the inactive boss is refused too, although the count would stay at 1. Activating boss first
    // makes it 2, and the same calls go through. With two active, the own-account rule still stops
    // deactivating or deleting oneself, but not changing one's own role. Password length is
    // counted in letters: five two-byte letters are ten bytes and still too short.
    const std::vector<GuardCase> cases = {
        {"demote the only active admin", nothing, [] { change_role("admin", "Manager"); },
         kDemote},
        {"deactivate the only active admin", nothing, [] { toggle_active("admin", "mary"); },
         kDeactivate},
        {"delete the only active admin", nothing, [] { delete_account("admin", "mary"); },
         kDelete},
        {"demote a second, inactive admin", nothing, [] { change_role("boss", "Cashier"); },
         kDemote},
        {"delete a second, inactive admin", nothing, [] { delete_account("boss", "admin"); },
         kDelete},
        {"the delete guard read before the question", nothing,
         [] { check_delete("boss", "admin"); }, kDelete},
        {"activate the inactive admin", nothing, [] { toggle_active("boss", "admin"); }, ""},
        {"demote an admin once two are active", activate_boss,
         [] { change_role("boss", "Manager"); }, ""},
        {"delete an admin once two are active", activate_boss,
         [] { delete_account("boss", "admin"); }, ""},
        {"deactivate oneself with another admin", activate_boss,
         [] { toggle_active("admin", "admin"); }, kOwnDeactivate},
        {"delete oneself with another admin", activate_boss,
         [] { delete_account("admin", "admin"); }, kOwnDelete},
        {"delete oneself as a manager", nothing, [] { check_delete("mary", "mary"); },
         kOwnDelete},
        {"change one's own role with another admin", activate_boss,
         [] { change_role("admin", "Manager"); }, ""},
        {"promote a manager while one admin is active", nothing,
         [] { change_role("mary", "Admin"); }, ""},
        {"deactivate a cashier", nothing, [] { toggle_active("tom", "admin"); }, ""},
        {"a five-letter password", nothing, [] { reset_password("tom", "12345"); }, kShort},
        {"a five-letter password of two-byte letters", nothing,
         [] { reset_password("tom", "ééééé"); }, kShort},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Destroyed at the end of the pass, so a demoted or deleted user does not carry over into
        // the next case.
        TempStore store;
        seed_accounts();
        c.arrange();
        // Taken after arrange, so that activating boss does not count as a change made by the call
        // under test.
        const std::string before = users_table();
        EXPECT_EQ(refusal_of(c.act), c.refusal);
        // The comparison runs both ways: a case with no refusal must alter a column that
        // users_table() reads, or it fails here.
        if (!c.refusal.empty()) EXPECT_EQ(users_table(), before);
        else EXPECT_NE(users_table(), before);
        // Holds after refused and accepted changes alike; this is the rule the guards exist for.
        EXPECT_GE(active_admins(), 1);
    }
}

class UserAdminTest : public StoreTest {
  protected:
    void SetUp() override { seed_accounts(); }
    // The user must exist: a missing row would leave nothing to dereference.
    std::string hash_of(const char* user) {
        return q1("SELECT password_hash FROM users WHERE username=?", {user})->text("password_hash");
    }
};

// Two toggles bring the flag from 1 to 0 and back to 1, so the call flips the stored value and
// does not set a fixed one.
TEST_F(UserAdminTest, TogglingFlipsAndChangesChangeOnlyTheirUser) {
    EXPECT_NO_THROW(toggle_active("tom", "admin"));
    EXPECT_EQ(q1("SELECT active FROM users WHERE username='tom'")->integer("active"), 0);
    EXPECT_NO_THROW(toggle_active("tom", "admin"));
    EXPECT_EQ(q1("SELECT active FROM users WHERE username='tom'")->integer("active"), 1);
    EXPECT_NO_THROW(change_role("tom", "Manager"));
    EXPECT_EQ(q1("SELECT role FROM users WHERE username='tom'")->text("role"), "Manager");
    EXPECT_EQ(q1("SELECT role FROM users WHERE username='mary'")->text("role"), "Manager");
    EXPECT_NO_THROW(delete_account("tom", "admin"));
    EXPECT_FALSE(q1("SELECT id FROM users WHERE username='tom'"));
}

// The row goes first, as when another till deletes the user while the list is still on screen. Tom
// is no Admin, the acting user is another one and the new password is long enough, so no other
// rule can be the cause of the refusal.
TEST_F(UserAdminTest, AUserRemovedMeanwhileIsRefusedBySentence) {
    ex("DELETE FROM users WHERE username='tom'");
    const std::string before = users_table();
    for (const auto& act : std::vector<std::function<void()>>{
             [] { change_role("tom", "Manager"); }, [] { toggle_active("tom", "admin"); },
             [] { delete_account("tom", "admin"); }, [] { reset_password("tom", "secret99"); }}) {
        try {
            act();
            ADD_FAILURE() << "no refusal";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "The user 'tom' no longer exists.");
        }
    }
    EXPECT_EQ(users_table(), before);
}

// Roles sort as text: Admin, Cashier, Manager. Abe is inserted last yet comes before tom, so the
// order within a role is by name and not by id. The inactive boss is listed as well.
TEST_F(UserAdminTest, ListIsByRoleThenName) {
    ex("INSERT INTO users(username, password_hash, role) VALUES ('abe', 'x', 'Cashier')");
    std::vector<std::string> names;
    for (const UserAccount& u : load_user_accounts_view().users) names.push_back(u.username);
    EXPECT_EQ(names, (std::vector<std::string>{"admin", "boss", "abe", "tom", "mary"}));
    const UserAccount& boss = load_user_accounts_view().users[1];
    EXPECT_FALSE(boss.active);
    EXPECT_EQ(boss.full_name, "Second admin");
}

TEST_F(UserAdminTest, CreatedAndResetPasswordsAreSaltedSlowHashes) {
    // Stops the clock so that created_at can be compared to the second.
    clock::FixedClock at("2026-03-31T09:15:02");
    // The name is stored without its outer blanks, the password with them.
    create_account({"  jane ", "Jane N", "Cashier", " pass word "});
    const Row jane = *q1("SELECT * FROM users WHERE username='jane'");
    EXPECT_EQ(jane.text("full_name"), "Jane N");
    EXPECT_EQ(jane.text("role"), "Cashier");
    EXPECT_EQ(jane.integer("active"), 1);
    EXPECT_EQ(jane.text("created_at"), "2026-03-31T09:15:02");
    const std::string created = jane.text("password_hash");
    // rfind with position 0 can match at the start only, which makes this a test for the prefix.
    EXPECT_EQ(created.rfind("$argon2id$", 0), 0u);
    // hash_pw gives the older digest form, which a new account must not be stored with.
    EXPECT_NE(created, hash_pw(" pass word "));
    EXPECT_TRUE(verify_login("jane", " pass word "));  // taken as typed, blanks kept
    EXPECT_FALSE(verify_login("jane", "pass word"));

    EXPECT_NO_THROW(reset_password("jane", "n3w-secret"));
    const std::string reset = hash_of("jane");
    EXPECT_EQ(reset.rfind("$argon2id$", 0), 0u);
    EXPECT_FALSE(verify_login("jane", " pass word "));
    EXPECT_TRUE(verify_login("jane", "n3w-secret"));
    // Signing in rewrites a hash of the older form; one that already has the new form must come
    // through two sign-in tries unchanged.
    EXPECT_EQ(hash_of("jane"), reset);  // no upgrade was needed
    EXPECT_NO_THROW(reset_password("jane", "éééééé"));  // six letters
}

TEST_F(UserAdminTest, CreateRefusesInOrderAndWritesNothing) {
    struct Case {
        NewAccount account;
        const char* sentence;
    };
    // Some cases break two rules, to fix which sentence wins: "ADMIN" with "12345" is both taken
    // and too short, and length is reported. The name is trimmed before it is checked, so three
    // blanks count as empty and " Mary " is quoted as 'Mary'. Taken names are found regardless of
    // case, although sign-in itself is case-sensitive.
    const std::vector<Case> cases = {
        {{"   ", "X", "Cashier", "secret99"}, "Username and password are required."},
        {{"jane", "X", "Cashier", ""}, "Username and password are required."},
        {{"jane", "X", "Cashier", "12345"}, "Password must be at least 6 characters."},
        {{"ADMIN", "X", "Cashier", "12345"}, "Password must be at least 6 characters."},
        {{" Mary ", "X", "Cashier", "secret99"}, "Username 'Mary' is already taken."},
        {{"TOM", "X", "Admin", "secret99"}, "Username 'TOM' is already taken."},
    };
    const std::string before = users_table();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account.username + "/" + c.account.password);
        try {
            create_account(c.account);
            ADD_FAILURE() << "created";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
    }
    EXPECT_EQ(users_table(), before);
}

// The newest audit row as "user | action | details", or "" when there is none.
std::string last_audit() {
    // The highest id is the newest entry, also when several fall in the same second.
    auto r = q1("SELECT username, action, details FROM audit_log ORDER BY id DESC LIMIT 1");
    return r ? r->text("username") + " | " + r->text("action") + " | " + r->text("details") : "";
}

// Every account change leaves one audit entry naming who did it and which account; none
// holds a secret.
TEST_F(UserAdminTest, EachChangeOfAnAccountIsAudited) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string entry;
    };
    // The order matters, as the cases share one store. Tom becomes a Manager in the second case,
    // so his deletion at the end is logged as "tom (Manager)", not as the seeded Cashier. The
    // acting name is logged as given: "duvarin-admin" is not among the users.
    const std::vector<Case> cases = {
        {"added", [] { create_account({" jane ", "Jane N", "Cashier", "secret99"}, "admin"); },
         "admin | User added | jane (Cashier)"},
        {"role", [] { change_role("tom", "Manager", "admin"); },
         "admin | Role changed | tom: Cashier -> Manager"},
        {"password", [] { reset_password("tom", "n3w-secret", "mary"); },
         "mary | Password reset | tom"},
        {"pin", [] { set_pin("tom", Value("4321"), "admin"); }, "admin | PIN set | tom"},
        {"deactivated", [] { toggle_active("tom", "admin"); }, "admin | User deactivated | tom"},
        {"activated", [] { toggle_active("boss", "admin"); }, "admin | User activated | boss"},
        {"deactivated by name", [] { deactivate_account("mary", "duvarin-admin"); },
         "duvarin-admin | User deactivated | mary"},
        {"deleted", [] { delete_account("tom", "admin"); }, "admin | User deleted | tom (Manager)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t before = q1("SELECT COUNT(*) AS n FROM audit_log")->integer("n");
        c.act();
        // Exactly one more: a second entry for the same change would fail as well as a lacking
        // one.
        EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM audit_log")->integer("n"), before + 1);
        EXPECT_EQ(last_audit(), c.entry);
    }
    // Joins the details of the whole log, so a secret written by an earlier case is found too.
    const std::string all = [] {
        std::string out;
        for (const Row& r : q("SELECT details FROM audit_log")) out += r.text("details");
        return out;
    }();
    for (const char* secret : {"secret99", "n3w-secret", "4321"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret;
}

// A refused change, or one that changes nothing, writes no audit entry.
TEST_F(UserAdminTest, ARefusalOrNoChangeIsNotAudited) {
    const std::string before = users_table();
    // Tom's PIN refusal shows in the audit check alone, because the snapshot leaves the pin column
    // out.
    for (const auto& act : std::vector<std::function<void()>>{
             [] { change_role("admin", "Cashier", "mary"); },  // the last active Admin
             [] { change_role("tom", "Cashier", "admin"); },   // already a Cashier
             [] { toggle_active("admin", "admin"); },
             [] { deactivate_account("boss", "admin"); },      // already inactive
             [] { delete_account("admin", "mary"); },
             [] { set_pin("nobody", Value("1234"), "admin"); },
             [] { set_pin("tom", Value("12a4"), "admin"); },
             [] { create_account({"TOM", "", "Cashier", "secret99"}, "admin"); }}) {
        // Some of these calls throw and others may return quietly, such as a PIN for an unknown
        // user. Either is accepted here; what counts is the state after the loop.
        try {
            act();
        } catch (const UserError&) {
        }
    }
    EXPECT_EQ(users_table(), before);
    // Empty means the log holds no entry at all, so none of the eight calls wrote one.
    EXPECT_EQ(last_audit(), "");
    // Unlike toggle_active, which would switch boss on, deactivate_account refuses a user who is
    // already inactive.
    EXPECT_EQ(refusal_of([] { deactivate_account("boss", "admin"); }),
              "The user 'boss' is already inactive. Nothing changed.");
}

// Two administrators on two tills demote each other at the same moment: one change goes
// through, the other is refused, and the shop keeps an active Admin.
TEST(UserAdminRace, TwoAdminsDemotingEachOtherLeaveOneAdmin) {
    TempStore store;
    seed_accounts();
    // One round may happen to run the two calls one after the other; repeating gives them more
    // chances to overlap.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // The round before left one of the two as a Manager, and boss starts out inactive, so both
        // are made active Admins again.
        ex("UPDATE users SET role='Admin', active=1 WHERE username IN ('admin', 'boss')");
        // Holds each thread until the other has started, so that the two calls begin together.
        std::barrier start(2);
        // Each thread writes its own string, and both are read after the joins, so no lock is
        // needed.
        std::string by_admin, by_boss;
        // An exception other than UserError would leave the thread function and end the whole test
        // program.
        std::thread a([&] {
            start.arrive_and_wait();
            by_admin = refusal_of([] { change_role("boss", "Manager"); });
        });
        std::thread b([&] {
            start.arrive_and_wait();
            by_boss = refusal_of([] { change_role("admin", "Manager"); });
        });
        a.join();
        b.join();
        // The count and the update must be one step: if both calls read 2 active Admins before
        // either wrote, both would pass and none would be left. An empty string is a change that
        // went through, so the sum has to be 1.
        EXPECT_EQ(by_admin.empty() + by_boss.empty(), 1);
        EXPECT_TRUE(by_admin == kDemote || by_boss == kDemote);
        EXPECT_EQ(active_admins(), 1);
    }
}

}  // namespace
}  // namespace duvarin
