/*
 * Tests recording a float transaction: which balances it moves, what the row keeps and when it is
 * refused. The type text decides the direction: a deposit takes from the line and adds to the
 * drawer, a withdrawal does the reverse, and commissions or adjustments touch the chosen account
 * alone. Both balances are checked before the movement stands, and a refusal leaves the tables
 * unchanged. Most tests set balances directly through line() and drawer(), so float_txns holds
 * just the movements under test.
 */
#include "core/agency/float_txns.h"

#include "core/agency/float_types.h"
#include "tests/agency/float_fixture.h"

namespace duvarin {
namespace {

using testing::balance;
using testing::expect_refused;
using testing::FloatTest;

TEST_F(FloatTest, EachTypeMovesTheLineAndTheDrawerAsItShould) {
    struct Case {
        std::string type;
        double amount;
        double line_after;
        double drawer_after;
    } cases[] = {
        {"Customer deposit (cash in)", 10000, 90000, 110000},
        {"Customer withdrawal (cash out)", 10000, 110000, 90000},
        {"Buy float (top-up)", 10000, 110000, 90000},
        {"Sell float", 10000, 90000, 110000},
        {"Commission received", 10000, 110000, 100000},
        {"Adjustment (+/-)", -5000, 95000, 100000},
        {"Adjustment (+/-)", 0, 100000, 100000},
        {"customer DEPOSIT", 10000, 90000, 110000},  // known by its start, letter case aside
        {"Correction", 2500, 102500, 100000},        // any other text is an adjustment
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A new line per case, while drawer() resets the same drawer, so each case starts from
        // 100000 on both sides.
        std::int64_t mtn = line("MTN", 100000);
        std::int64_t cash = drawer(100000);
        std::int64_t id = record_float_txn(mtn, c.type, c.amount, Value(), "", "", "", boss_);
        EXPECT_EQ(balance(mtn), c.line_after);
        EXPECT_EQ(balance(cash), c.drawer_after);
        auto t = q1("SELECT * FROM float_txns WHERE id=?", {id});
        // The text is stored as typed even where it was matched loosely, so "Correction" stays
        // "Correction".
        EXPECT_EQ(t->text("txn_type"), c.type);
        EXPECT_EQ(t->real("amount"), c.amount);
        // Frees the name "MTN" for the next case, since an active account with that name would
        // make line() fail.
        remove_float_account(mtn, boss_);
    }
}

TEST_F(FloatTest, RecordedRowKeepsWhatWasEntered) {
    std::int64_t mtn = line("MTN Float", 100000);
    drawer(0);
    // Amounts arrive as text and are stored as numbers. Blanks around the reference and notes go,
    // but the one inside "0772 123456" stays.
    std::int64_t id = record_float_txn(mtn, FLOAT_TXN_TYPES[0], "25000", "175", "  0772 123456 ",
                                       " regular ", "amina");
    auto t = q1("SELECT * FROM float_txns WHERE id=?", {id});
    EXPECT_EQ(t->text("ts"), "2026-12-15T10:00:00");
    EXPECT_EQ(t->text("txn_date"), "2026-12-15");
    EXPECT_EQ(t->integer("account_id"), mtn);
    EXPECT_EQ(t->text("account_name"), "MTN Float");
    EXPECT_EQ(t->text("txn_type"), "Customer deposit (cash in)");
    EXPECT_EQ(t->real("amount"), 25000);
    EXPECT_EQ(t->real("commission"), 175);
    EXPECT_EQ(t->text("ref"), "0772 123456");
    EXPECT_EQ(t->text("notes"), "regular");
    EXPECT_EQ(t->text("username"), "amina");
    // A plain movement leaves the audit log to the changes around it.
    EXPECT_FALSE(q1("SELECT 1 FROM audit_log WHERE action <> 'Float account added'"));
}

TEST_F(FloatTest, CommissionReceivedWithoutACommissionCountsTheAmount) {
    std::int64_t mtn = line("MTN", 0);
    std::int64_t cash = drawer(5000);
    // With the commission blank, the amount itself is taken as the commission. The money lands on
    // the line and the drawer keeps its 5000.
    std::int64_t id = record_float_txn(mtn, "Commission received", 12000, "");
    EXPECT_EQ(q1("SELECT commission FROM float_txns WHERE id=?", {id})->real("commission"), 12000);
    EXPECT_EQ(balance(mtn), 12000);
    EXPECT_EQ(balance(cash), 5000);
}

TEST_F(FloatTest, OnTheDrawerItselfOnlyTheDrawerMovesOnce) {
    std::int64_t cash = drawer(50000);
    record_float_txn(cash, "Customer deposit (cash in)", 20000);
    // The drawer plays the part of the line here, so a deposit lowers it. Moving the cash side as
    // well would add the 20000 back and leave 50000.
    EXPECT_EQ(balance(cash), 30000);
    record_float_txn(cash, "Buy float (top-up)", 5000);
    EXPECT_EQ(balance(cash), 35000);
    record_float_txn(cash, "Adjustment (+/-)", -35000, Value(), "", "", "", boss_);  // down to exactly 0 is allowed
    EXPECT_EQ(balance(cash), 0);
}

TEST_F(FloatTest, DepositThenWithdrawalLeaveBothBalancesAsTheyWere) {
    std::int64_t mtn = line("MTN", 70000);
    std::int64_t cash = drawer(30000);
    // Spending the whole balance is allowed; a shortfall begins below 0. The drawer goes to 100000
    // here and back to 30000 with the withdrawal.
    record_float_txn(mtn, "Customer deposit (cash in)", 70000);  // line to exactly 0
    EXPECT_EQ(balance(mtn), 0);
    record_float_txn(mtn, "Customer withdrawal (cash out)", 70000);
    EXPECT_EQ(balance(mtn), 70000);
    EXPECT_EQ(balance(cash), 30000);
    EXPECT_EQ(testing::count("float_txns"), 2);
}

TEST_F(FloatTest, CentsAddUpToExactlyZero) {
    std::int64_t mtn = line("MTN", 0);
    drawer(1);
    record_float_txn(mtn, "Adjustment (+/-)", 0.1, Value(), "", "", "", boss_);
    record_float_txn(mtn, "Adjustment (+/-)", 0.2, Value(), "", "", "", boss_);
    record_float_txn(mtn, "Customer deposit (cash in)", 0.3);
    // In plain doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, so this exact comparison holds only
    // if balances are rounded as they are updated.
    EXPECT_EQ(balance(mtn), 0);
}

TEST_F(FloatTest, RefusalsNameTheShortfallAndChangeNothing) {
    std::int64_t mtn = line("MTN Float", 40000);
    std::int64_t cash = drawer(20000);
    std::int64_t gone = line("Old SIM", 1000);
    // Gives the cases an id that exists but is no longer active, next to one that was never used
    // and none at all; the three get the same sentence.
    remove_float_account(gone, boss_);
    // The shortfall names the side that runs out: a withdrawal fails on the drawer, a deposit on
    // the line. For a negative adjustment the need is shown as a positive figure. "2%" is refused
    // as a commission because percentages are worked out earlier, by parse_commission, and this
    // call takes a number.
    struct Case {
        std::optional<std::int64_t> account;
        std::string type;
        Value amount;
        Value commission;
        const char* sentence;
    } cases[] = {
        {mtn, "Customer deposit (cash in)", 50000, 0,
         "Not enough on MTN Float: balance UGX 40,000, this needs UGX 50,000."},
        {mtn, "Customer withdrawal (cash out)", 30000, 0,
         "Not enough cash in the drawer: balance UGX 20,000, this needs UGX 30,000."},
        {mtn, "Adjustment (+/-)", -40001, 0,
         "Not enough on MTN Float: balance UGX 40,000, this needs UGX 40,001."},
        {cash, "Customer deposit (cash in)", 20001, 0,
         "Not enough on Cash drawer: balance UGX 20,000, this needs UGX 20,001."},
        {mtn, "Customer deposit (cash in)", 0, 0, "Enter the amount."},
        {mtn, "Sell float", "", 0, "Enter the amount."},
        {mtn, "Customer deposit (cash in)", "ten", 0, "Enter the amount as a number."},
        {mtn, "Buy float (top-up)", -100, 0, "The amount cannot be below 0."},
        {mtn, "Customer deposit (cash in)", 100, "2%", "Enter the commission as a number."},
        {mtn, "Customer deposit (cash in)", 100, -5, "The commission cannot be below 0."},
        {std::nullopt, "Customer deposit (cash in)", 100, 0, "Pick a float account."},
        {999, "Customer deposit (cash in)", 100, 0, "Pick a float account."},
        {gone, "Adjustment (+/-)", 100, 0, "Pick a float account."},
    };
    for (const auto& c : cases)
        expect_refused([&] { record_float_txn(c.account, c.type, c.amount, c.commission, "", "", "", boss_); },
                       c.sentence);
}

TEST_F(FloatTest, TheFirstMovementCreatesTheDrawerOnlyWhenItSucceeds) {
    // Added directly and without drawer(), so that no drawer exists when the withdrawal is tried.
    std::int64_t mtn = add_float_account("MTN", 0);
    expect_refused([&] { record_float_txn(mtn, "Customer withdrawal (cash out)", 100); },
                   "Not enough cash in the drawer: balance UGX 0, this needs UGX 100.");
    EXPECT_EQ(testing::count("float_accounts"), 1);  // the refusal left no drawer behind
    record_float_txn(mtn, "Commission received", 100);
    // A commission moves no cash, yet recording it makes the drawer, so the second account is
    // there from the first successful movement on.
    EXPECT_EQ(testing::count("float_accounts"), 2);
}

TEST_F(FloatTest, TodaysListIsNewestFirstAndLimited) {
    std::int64_t mtn = line("MTN", 0);
    std::vector<std::int64_t> ids;
    // These rows share one fixed time, so their order has to come from the id and not from the
    // timestamp.
    for (int i = 1; i <= 3; ++i) ids.push_back(record_float_txn(mtn, "Commission received", i));
    clock::set_fixed("2026-12-16T08:00:00");
    record_float_txn(mtn, "Commission received", 9);
    // Back to the 15th, so that the call without a date below means that day and leaves out the
    // row from the 16th.
    clock::set_fixed("2026-12-15T10:00:00");
    // The limit keeps the newest rows and drops the oldest, ids[0].
    Rows today = float_txns_for("2026-12-15", 2);
    ASSERT_EQ(today.size(), 2u);
    EXPECT_EQ(today[0].integer("id"), ids[2]);
    EXPECT_EQ(today[1].integer("id"), ids[1]);
    EXPECT_EQ(float_txns_for().size(), 3u);
    EXPECT_EQ(float_txns_for("2026-12-16").size(), 1u);
}

}  // namespace
}  // namespace duvarin
