/*
 * Checks the day's summary and the day close. The summary adds up the transactions of one date but
 * reports the cash as it stands now. The close compares counted balances with the book, stores a
 * check per counted line, corrects the differences through adjustments and writes a single audit
 * entry for the whole close. A bad count refuses the close as a whole.
 */
#include "core/agency/float_day.h"

#include <gmock/gmock.h>

#include "core/store/audit.h"
#include "core/agency/float_txns.h"
#include "tests/agency/float_fixture.h"

namespace duvarin {
namespace {

using testing::balance;
using testing::expect_refused;
using testing::FloatTest;

TEST_F(FloatTest, DaySummaryCountsTheDaysMovements) {
    std::int64_t mtn = line("MTN", 500000);
    std::int64_t airtel = line("Airtel", 0, "Airtel");
    drawer(200000);
    record_float_txn(mtn, "Customer deposit (cash in)", 40000, 325);
    // Recognised by how it starts, so this short form counts as a deposit too.
    record_float_txn(mtn, "customer deposit", 10000, 175);
    record_float_txn(mtn, "Customer withdrawal (cash out)", 25000, 300);
    record_float_txn(mtn, "Commission received", 1200);
    transfer_float(mtn, airtel, 10000, 100);  // three rows, no deposits or withdrawals
    clock::set_fixed("2026-12-14T18:00:00");
    record_float_txn(mtn, "Customer deposit (cash in)", 99000, 500);
    clock::set_fixed("2026-12-15T10:00:00");

    // Without a date the summary is for today, so the deposit recorded under the 14th is left out
    // of the totals.
    FloatSummary s = float_summary();
    EXPECT_EQ(s.deposits, 50000);
    EXPECT_EQ(s.withdrawals, 25000);
    // A received commission counts with its amount, giving 2000 in all; the 100 charged on the
    // transfer is not income and stays out.
    EXPECT_EQ(s.commission, 325 + 175 + 300 + 1200);
    // Four recorded movements plus the three rows of the transfer.
    EXPECT_EQ(s.count, 7);
    // The 99000 from the day before is included, because this is the drawer's present balance and
    // not a sum over the day.
    EXPECT_EQ(s.cash, 200000 + 50000 - 25000 + 99000);
    ASSERT_EQ(s.accounts.size(), 3u);
    EXPECT_EQ(s.accounts.back().kind, "cash");

    FloatSummary quiet = float_summary("2026-12-01");
    EXPECT_EQ(quiet.count, 0);
    EXPECT_EQ(quiet.deposits, 0);
    EXPECT_EQ(quiet.commission, 0);
}

TEST_F(FloatTest, DayCloseSetsTheBookToWhatWasCounted) {
    std::int64_t mtn = line("MTN", 80000);
    std::int64_t airtel = line("Airtel", 15000, "Airtel");
    std::int64_t bank = line("Bank", 7000, "Bank / other");
    std::int64_t cash = drawer(120000);
    // Counts may be text or numbers. A blank count means the line was not counted, and an unknown
    // id such as 999 is passed over without an error.
    auto lines = day_close_float(
        {{cash, "115000"}, {mtn, 80000}, {airtel, 15500.0}, {bank, "  "}, {999, 5}}, "amina");

    // Results follow the order of the counts given. The variance is counted minus book: 115000 -
    // 120000 = -5000, so a shortage is negative.
    EXPECT_THAT(lines, ::testing::ElementsAre(DayCloseLine{"Cash drawer", 120000, 115000, -5000},
                                              DayCloseLine{"MTN", 80000, 80000, 0},
                                              DayCloseLine{"Airtel", 15000, 15500, 500}));
    EXPECT_EQ(balance(cash), 115000);
    EXPECT_EQ(balance(mtn), 80000);
    EXPECT_EQ(balance(airtel), 15500);
    EXPECT_EQ(balance(bank), 7000);

    Rows checks = q("SELECT * FROM float_checks ORDER BY id");
    ASSERT_EQ(checks.size(), 3u);  // a check also where the count matched
    EXPECT_EQ(checks[1].text("account_name"), "MTN");
    EXPECT_EQ(checks[1].real("variance"), 0);
    EXPECT_EQ(checks[0].text("check_date"), "2026-12-15");
    EXPECT_EQ(checks[0].text("username"), "amina");

    // The openings were put straight into the balances by line() and drawer(), so the close's
    // corrections are the only transactions.
    Rows fixes = q("SELECT * FROM float_txns ORDER BY id");
    ASSERT_EQ(fixes.size(), 2u);  // none for the matching line
    EXPECT_EQ(fixes[0].text("account_name"), "Cash drawer");
    EXPECT_EQ(fixes[0].text("txn_type"), "Adjustment (+/-)");
    EXPECT_EQ(fixes[0].real("amount"), -5000);
    EXPECT_EQ(fixes[0].text("notes"), "Day close correction");
    EXPECT_EQ(fixes[1].real("amount"), 500);

    Rows audit = audit_entries(1);
    EXPECT_EQ(audit[0].text("action"), "Float day close");
    EXPECT_EQ(audit[0].text("username"), "amina");
    EXPECT_EQ(audit[0].text("details"),
              "Cash drawer: variance UGX -5,000; MTN: variance UGX 0; Airtel: variance UGX 500");
}

TEST_F(FloatTest, DayCloseWithNothingCountedLogsNoLines) {
    line("MTN", 100);
    EXPECT_TRUE(day_close_float({}, "amina").empty());
    // A close without counts is still logged, so the audit shows that it was done.
    EXPECT_EQ(audit_entries(1)[0].text("details"), "no lines");
}

TEST_F(FloatTest, DayCloseRefusesCountsThatAreNotAmounts) {
    std::int64_t mtn = line("MTN", 100);
    std::int64_t cash = drawer(100);
    // The drawer's count is good and comes first; the bad one after it must keep that count from
    // being stored as well.
    expect_refused(
        [&] {
            day_close_float({{cash, 90}, {mtn, "abc"}}, "amina");
        },
        "Enter the counted balances as numbers.");
    expect_refused(
        [&] {
            day_close_float({{cash, 90}, {mtn, -1}}, "amina");
        },
        "A counted balance cannot be below 0.");
}

}  // namespace
}  // namespace duvarin
