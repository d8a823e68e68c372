/*
 * Checks the agency report as figures and as the text to send, over a small set of float movements
 * dated by a fixed clock. The period filters transactions, totals and the lines per account, while
 * balances are those of the moment. The expected numbers follow from the movements in the set-up,
 * so a change there moves most of them.
 */
#include "core/agency/agency_report.h"

#include "core/agency/float_txns.h"
#include "tests/agency/float_fixture.h"
#include "core/store/settings.h"

namespace duvarin {
namespace {

using testing::FloatTest;

class AgencyReportTest : public FloatTest {
  protected:
    // Deposits lower the float and raise the drawer, withdrawals do the opposite, and commission
    // touches neither. The first line ends at 500,000 - 50,000 + 20,000 - 100,000 - 1,000 =
    // 369,000, the second at 200,000 + 5,000 - 10,000 + 100,000 = 295,000, and the drawer at
    // 300,000 - 5,000 + 50,000 - 20,000 + 10,000 = 335,000.
    void SetUp() override {
        set_setting("company_name", "Kato Mobile Money");
        mtn = line("MTN Float", 500000);
        airtel = line("Airtel Float", 200000, "Airtel");
        drawer(300000);
        clock::set_fixed("2026-12-14T17:30:00");
        record_float_txn(airtel, "Customer withdrawal (cash out)", 5000, 125);
        clock::set_fixed("2026-12-15T09:12:00");
        record_float_txn(mtn, "Customer deposit (cash in)", 50000, 325, "0772");
        record_float_txn(mtn, "Customer withdrawal (cash out)", 20000, 300);
        record_float_txn(airtel, "Customer deposit (cash in)", 10000, 285);
        transfer_float(mtn, airtel, 100000, 1000);
        // The report is made at this time; its last line drops the seconds.
        clock::set_fixed("2026-12-16T14:05:09");
    }
    std::int64_t mtn = 0, airtel = 0;
};

// Six transactions come from four calls: the transfer writes one row for each side and one for its
// fee. Commission is 325 + 300 + 285 = 910; the 125 of the day before stays out.
TEST_F(AgencyReportTest, TextForOneDay) {
    EXPECT_EQ(agency_report_text("2026-12-15", "2026-12-15"),
              "*Kato Mobile Money — Agency report*\n"
              "Period: 2026-12-15\n"
              "\n"
              "Transactions: 6\n"
              "Deposits: UGX 60,000 (2)\n"
              "Withdrawals: UGX 20,000 (1)\n"
              "Commission earned: UGX 910\n"
              "Fees paid: UGX 1,000\n"
              "\n"
              "*Per account:*\n"
              "• MTN Float — dep UGX 50,000 | wd UGX 20,000 | comm UGX 625\n"
              "• Airtel Float — dep UGX 10,000 | wd UGX 0 | comm UGX 285\n"
              "\n"
              "*Balances now:*\n"
              "• Airtel Float: UGX 295,000\n"
              "• MTN Float: UGX 369,000\n"
              "• Cash drawer: UGX 335,000\n"
              "\n"
              "Generated 2026-12-16 14:05 — Duvarin Business Manager");
}

TEST_F(AgencyReportTest, EmptyPeriodStillShowsTheBalances) {
    ex("DELETE FROM settings WHERE key='company_name'");
    const std::string empty_part =
        "\n\nTransactions: 0\nDeposits: UGX 0 (0)\nWithdrawals: UGX 0 (0)\n"
        "Commission earned: UGX 0\nFees paid: UGX 0\n\n*Per account:*\n\n*Balances now:*\n"
        "• Airtel Float: UGX 295,000\n• MTN Float: UGX 369,000\n• Cash drawer: UGX 335,000\n\n"
        "Generated 2026-12-16 14:05 — Duvarin Business Manager";
    EXPECT_EQ(agency_report_text("2026-12-01", "2026-12-10"),
              "*My business — Agency report*\nPeriod: 2026-12-01 to 2026-12-10" + empty_part);
    // A start after the end matches nothing and is no error. The label given takes the place of
    // the dates.
    EXPECT_EQ(agency_report_text("2026-12-16", "2026-12-14", "Last week"),
              "*My business — Agency report*\nPeriod: Last week" + empty_part);
}

TEST_F(AgencyReportTest, FiguresOverARange) {
    FloatReport r = float_report("2026-12-14", "2026-12-15");
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.deposits, 60000);
    EXPECT_EQ(r.deposits_n, 2);
    EXPECT_EQ(r.withdrawals, 25000);
    EXPECT_EQ(r.withdrawals_n, 2);
    EXPECT_EQ(r.commission, 1035);
    EXPECT_EQ(r.fees, 1000);
    ASSERT_EQ(r.per_account.size(), 2u);
    EXPECT_EQ(r.per_account[1].account_name, "Airtel Float");
    EXPECT_EQ(r.per_account[1].wd, 5000);
    // A withdrawal, a deposit and the incoming side of the transfer; the fee counts for the
    // sending account.
    EXPECT_EQ(r.per_account[1].n, 3);
    ASSERT_EQ(r.txns.size(), 7u);
    // The fee shares its time with the other rows of that day and comes first because it was
    // written last.
    EXPECT_EQ(r.txns[0].text("notes"), "Transfer fee");  // newest first
    EXPECT_EQ(r.txns[6].text("txn_date"), "2026-12-14");

    EXPECT_EQ(float_report("2026-12-15", "2026-12-14").count, 0);  // start after end
}

// A row keeps the account name it was written with, and the report groups by that name, so one
// account gives two lines after a rename.
TEST_F(AgencyReportTest, RenamedAccountShowsUnderBothNames) {
    rename_float_account(mtn, "MTN Main");
    record_float_txn(mtn, "Customer deposit (cash in)", 1000);
    FloatReport r = float_report("2026-12-15", "2026-12-16");
    ASSERT_EQ(r.per_account.size(), 3u);
    EXPECT_EQ(r.per_account[2].account_name, "MTN Main");
    EXPECT_EQ(r.per_account[2].dep, 1000);
}

// Built on the bare fixture, so the inserted rows get ids 1 to 520. The totals take all of them,
// 520 x 100 = 52,000, while the list stops at 500 and so ends at id 21.
TEST_F(FloatTest, LongPeriodSumsEverythingButListsTheNewest500) {
    ex("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 520) "
       "INSERT INTO float_txns(ts, txn_date, account_id, account_name, txn_type, amount, "
       "commission) SELECT '2026-12-15T10:00:00', '2026-12-15', 1, 'MTN', "
       "'Customer deposit (cash in)', 100, 1 FROM n");
    FloatReport r = float_report("2026-12-15", "2026-12-15");
    EXPECT_EQ(r.count, 520);
    EXPECT_EQ(r.deposits_n, 520);
    EXPECT_EQ(r.deposits, 52000);
    EXPECT_EQ(r.commission, 520);
    ASSERT_EQ(r.txns.size(), 500u);
    EXPECT_EQ(r.txns.front().integer("id"), 520);
    EXPECT_EQ(r.txns.back().integer("id"), 21);
}

}  // namespace
}  // namespace duvarin
