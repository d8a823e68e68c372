/*
 * Moves float between accounts with transfer_float, then reads the outcome back through balance()
 * and written(). A completed transfer leaves one outgoing and one incoming row in float_txns, and
 * a third row when there is a fee. The refusal table pairs bad input with the sentence it must
 * give. The last test makes the second insert fail with a trigger, to show that a half-done
 * transfer is rolled back.
 */
#include <gmock/gmock.h>

#include "core/agency/float_txns.h"
#include "tests/agency/float_fixture.h"

namespace duvarin {
namespace {

using testing::balance;
using testing::expect_refused;
using testing::FloatTest;

// One float_txns row without its id, so that the defaulted equality compares whole rows whatever
// ids they got.
struct Written {
    std::string account, type, notes, ts, ref, user;
    double amount;
    bool operator==(const Written&) const = default;
};

// Rows come back in id order, which is the order they were inserted in; ElementsAre below depends
// on it.
std::vector<Written> written() {
    std::vector<Written> out;
    for (const Row& r : q("SELECT * FROM float_txns ORDER BY id"))
        out.push_back({r.text("account_name"), r.text("txn_type"), r.text("notes"), r.text("ts"),
                       r.text("ref"), r.text("username"), r.real("amount")});
    return out;
}

TEST_F(FloatTest, TransferWithAFeeEmptiesTheSenderExactly) {
    std::int64_t mtn = line("MTN", 101000);
    std::int64_t airtel = line("Airtel", 5000, "Airtel");
    std::int64_t cash = drawer(7000);
    // The sender holds exactly 100000 + 1000, so the balance must reach 0. Amounts may come as
    // text, and the blanks around the reference are trimmed.
    EXPECT_TRUE(transfer_float(mtn, airtel, "100000", "1000", " TX-9 ", "amina"));
    EXPECT_EQ(balance(mtn), 0);
    EXPECT_EQ(balance(airtel), 105000);
    EXPECT_EQ(balance(cash), 7000);
    const std::string ts = "2026-12-15T10:00:00";
    // Both transfer rows carry a positive amount and the type tells the direction. The fee is a
    // signed adjustment on the sender.
    EXPECT_THAT(
        written(),
        ::testing::ElementsAre(
            Written{"MTN", "Transfer out → Airtel", "", ts, "TX-9", "amina", 100000},
            Written{"Airtel", "Transfer in ← MTN", "", ts, "TX-9", "amina", 100000},
            Written{"MTN", "Adjustment (+/-)", "Transfer fee", ts, "TX-9", "amina", -1000}));
}

TEST_F(FloatTest, TransferWithoutAFeeWritesTwoRowsAndTheDrawerCanTakePart) {
    std::int64_t mtn = line("MTN", 0);
    std::int64_t cash = drawer(30000);
    EXPECT_TRUE(transfer_float(cash, mtn, 30000));
    EXPECT_EQ(balance(cash), 0);
    EXPECT_EQ(balance(mtn), 30000);
    EXPECT_EQ(testing::count("float_txns"), 2);
    // Opening the accounts is audited, but the transfer itself adds no audit row.
    EXPECT_FALSE(q1("SELECT 1 FROM audit_log WHERE action <> 'Float account added'"));
}

TEST_F(FloatTest, TransferRefusalsChangeNothing) {
    std::int64_t mtn = line("MTN", 100500);
    std::int64_t airtel = line("Airtel", 0, "Airtel");
    std::int64_t gone = line("Old SIM", 0);
    remove_float_account(gone, boss_);
    // In the first case 100500 covers the amount of 100000 but not the fee, so the check must use
    // the sum, 101000.
    struct Case {
        std::optional<std::int64_t> from, to;
        Value amount, fee;
        const char* sentence;
    } cases[] = {
        {mtn, airtel, 100000, 1000,
         "Not enough on MTN: balance UGX 100,500, this transfer needs UGX 101,000 (amount + fee)."},
        {mtn, airtel, 0, 0, "Enter the amount to transfer."},
        {mtn, airtel, "", 0, "Enter the amount to transfer."},
        {mtn, airtel, -500, 0, "Enter the amount to transfer."},
        {mtn, airtel, "1O0", 0, "Enter the amount as a number."},
        {mtn, airtel, 100, -10, "The transfer fee cannot be below 0."},
        {mtn, airtel, 100, "ten", "Enter the fee as a number."},
        {std::nullopt, airtel, 100, 0, "Pick both accounts."},
        {mtn, std::nullopt, 100, 0, "Pick both accounts."},
        {mtn, 999, 100, 0, "Pick both accounts."},
        {mtn, gone, 100, 0, "Pick both accounts."},
        {mtn, mtn, 100, 0, "Pick two different accounts."},
    };
    for (const auto& c : cases)
        expect_refused([&] { transfer_float(c.from, c.to, c.amount, c.fee); }, c.sentence);
}

TEST_F(FloatTest, TransferFailingAtItsSecondWriteLeavesNothing) {
    std::int64_t mtn = line("MTN", 200000);
    std::int64_t airtel = line("Airtel", 0, "Airtel");
    testing::TableSnapshot before = testing::snapshot();
    // The sender's row goes in, then the receiver's fails the way a full disk would.
    ex("CREATE TRIGGER fail_second BEFORE INSERT ON float_txns "
       "WHEN (SELECT COUNT(*) FROM float_txns) >= 1 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    // float_txns is still empty, so the first insert passes the trigger's count and the second
    // meets one row and aborts.
    EXPECT_THROW(transfer_float(mtn, airtel, 50000, 500), DbError);
    EXPECT_EQ(testing::snapshot(), before);
    EXPECT_EQ(balance(mtn), 200000);
    EXPECT_EQ(balance(airtel), 0);

    ex("DROP TRIGGER fail_second");
    EXPECT_TRUE(transfer_float(mtn, airtel, 50000, 500));  // the lock and connection are free
    // 200000 - 50000 - 500 = 149500: the failed attempt took nothing.
    EXPECT_EQ(balance(mtn), 149500);
    EXPECT_EQ(balance(airtel), 50000);
}

}  // namespace
}  // namespace duvarin
