/*
 * Covers the life of a float account: adding, listing, renaming and removing, with the cash drawer
 * as a special account that is made on demand. Opening balances become transactions that carry the
 * account name of that moment, and a removal marks the account inactive instead of deleting it.
 * Refusals go through expect_refused, which also compares the tables before and after, so a
 * refused call must not leave a half-finished change.
 */
#include "core/agency/float_accounts.h"

#include <gmock/gmock.h>

#include "core/store/audit.h"
#include "tests/agency/float_fixture.h"

namespace duvarin {
namespace {

using testing::FloatTest;

// Keeps the order of the list, so ElementsAre checks the sorting as well as the content.
std::vector<std::string> names(const std::vector<FloatAccount>& accounts) {
    std::vector<std::string> out;
    for (const auto& a : accounts) out.push_back(a.name);
    return out;
}

TEST_F(FloatTest, CashDrawerIsMadeOnceWhenNeededAndListedLast) {
    EXPECT_EQ(testing::count("float_accounts"), 0);
    std::int64_t cash = cash_account_id();
    // A second call must find the drawer made by the first instead of adding another.
    EXPECT_EQ(cash_account_id(), cash);
    auto drawer = find_float_account(cash);
    EXPECT_EQ(drawer->name, "Cash drawer");
    EXPECT_EQ(drawer->kind, "cash");
    EXPECT_EQ(drawer->balance, 0);

    add_float_account("MTN Float", 0, "MTN");
    add_float_account("Airtel", 0, "Airtel");
    // Airtel was added last but comes first, so the order is by name and not by id. The drawer
    // would sort between the two by name, yet it is put at the end.
    EXPECT_THAT(names(list_float_accounts()),
                ::testing::ElementsAre("Airtel", "MTN Float", "Cash drawer"));
    EXPECT_THAT(names(list_float_accounts(false)), ::testing::ElementsAre("Airtel", "MTN Float"));
    EXPECT_EQ(testing::count("float_accounts"), 3);
}

TEST_F(FloatTest, AddingKeepsTheOpeningBalanceAsAnAdjustment) {
    // Name, opening balance and provider are given as typed text: the blanks are trimmed and
    // "250000" is read as a number.
    std::int64_t id = add_float_account("  MTN Float ", "250000", " MTN ");
    auto acc = find_float_account(id);
    EXPECT_EQ(acc->name, "MTN Float");
    EXPECT_EQ(acc->kind, "efloat");
    EXPECT_EQ(acc->provider, "MTN");
    EXPECT_EQ(acc->balance, 250000);
    auto t = q1("SELECT * FROM float_txns");
    EXPECT_EQ(t->integer("account_id"), id);
    EXPECT_EQ(t->text("account_name"), "MTN Float");
    EXPECT_EQ(t->text("txn_type"), "Adjustment (+/-)");
    EXPECT_EQ(t->real("amount"), 250000);
    EXPECT_EQ(t->text("notes"), "Opening balance");
    // No user was passed in, so the opening transaction is stored with an empty name.
    EXPECT_EQ(t->text("username"), "");
    EXPECT_EQ(t->text("txn_date"), "2026-12-15");

    add_float_account("Bank", "");  // no opening balance, no transaction
    EXPECT_EQ(testing::count("float_txns"), 1);
}

TEST_F(FloatTest, AddingRefusesBadNamesAndOpenings) {
    add_float_account("MTN Float", 1000, "MTN");
    // Names are compared without regard to letter case, and the message quotes the name as typed.
    // The word "cash" is refused wherever it stands in the name, even here where no drawer has
    // been made yet.
    struct Case {
        const char* name;
        Value opening;
        const char* sentence;
    } cases[] = {
        {"", 0, "Enter the account name."},
        {"   ", 0, "Enter the account name."},
        {"mtn FLOAT", 0, "An account called 'mtn FLOAT' already exists."},
        {"Cash Drawer 2", 0,
         "The Cash drawer already exists — it is created automatically. Add only your e-float "
         "lines here."},
        {"my drawer of CASH", 0,
         "The Cash drawer already exists — it is created automatically. Add only your e-float "
         "lines here."},
        {"Airtel", "lots", "Enter the opening balance as a number."},
        {"Airtel", -5000, "The opening balance cannot be below 0."},
    };
    for (const auto& c : cases)
        testing::expect_refused([&] { add_float_account(c.name, c.opening); }, c.sentence);
}

TEST_F(FloatTest, ARemovedNameCanBeUsedAgain) {
    std::int64_t old = add_float_account("Airtel", 0, "Airtel");
    remove_float_account(old, boss_, "amina");
    std::int64_t fresh = add_float_account("Airtel", 0, "Airtel");
    // The new account gets its own row; the removed one is not brought back to life, so its
    // history stays separate.
    EXPECT_NE(fresh, old);
}

TEST_F(FloatTest, RenamingKeepsPastTransactionsUnderTheOldName) {
    std::int64_t mtn = add_float_account("MTN", 5000);
    std::int64_t airtel = add_float_account("Airtel");
    EXPECT_TRUE(rename_float_account(mtn, "  MTN Float "));
    EXPECT_EQ(find_float_account(mtn)->name, "MTN Float");
    // The transaction holds a copy of the name from when it was recorded, and renaming does not
    // rewrite it.
    EXPECT_EQ(q1("SELECT account_name FROM float_txns")->text("account_name"), "MTN");
    // The check for duplicates must leave out the account being renamed, or changing the letter
    // case of its own name would be refused.
    EXPECT_TRUE(rename_float_account(mtn, "mtn float"));  // its own name in other letters
    EXPECT_TRUE(rename_float_account(cash_account_id(), "Till cash"));

    testing::expect_refused([&] { rename_float_account(mtn, " "); }, "Enter the new name.");
    testing::expect_refused([&] { rename_float_account(airtel, "MTN FLOAT"); },
                            "Another account already has that name.");
    testing::expect_refused([&] { rename_float_account(999, "X"); }, "Account not found.");
}

TEST_F(FloatTest, RemovingHidesTheLineButKeepsItsBalanceAndLogsIt) {
    std::int64_t mtn = add_float_account("MTN Float", 40000, "MTN");
    EXPECT_TRUE(remove_float_account(mtn, boss_, "amina"));
    // A removed account can still be found by id, with its last balance; the listing below is what
    // leaves it out.
    auto acc = find_float_account(mtn);
    EXPECT_FALSE(acc->active);
    EXPECT_EQ(acc->balance, 40000);
    EXPECT_THAT(names(list_float_accounts()), ::testing::ElementsAre("Cash drawer"));
    // Asks for the newest entry, because adding the account was logged too.
    Rows audit = audit_entries(1);
    EXPECT_EQ(audit[0].text("username"), "amina");
    EXPECT_EQ(audit[0].text("approved_by"), "boss");
    EXPECT_EQ(audit[0].text("action"), "Float account removed");
    EXPECT_EQ(audit[0].text("details"), "MTN Float (balance UGX 40,000)");

    // To a second removal the inactive account counts as missing, just like an id that was never
    // used.
    testing::expect_refused([&] { remove_float_account(mtn, boss_, "amina"); }, "Account not found.");
    testing::expect_refused([&] { remove_float_account(999, boss_); }, "Account not found.");
    // The drawer was listed above, so cash_account_id() adds no row inside the lambda; a new row
    // would make expect_refused report a change.
    testing::expect_refused([&] { remove_float_account(cash_account_id(), boss_); },
                            "The Cash drawer is part of the system and cannot be removed.");
}

}  // namespace
}  // namespace duvarin
