/*
 * Checks what the float page is given in one read: the day's summary with the active accounts, the
 * day's transactions and the currency. The transactions are limited in number, but the summary is
 * not worked out from that shortened list.
 */
#include "core/agency/float_page.h"

#include "core/agency/float_txns.h"
#include "core/store/db.h"
#include "tests/agency/float_fixture.h"

namespace duvarin {
namespace {

using testing::FloatTest;

TEST_F(FloatTest, PageViewHoldsTheDaysFiguresAccountsAndTransactionsNewestFirst) {
    std::int64_t mtn = line("MTN Float", 100000);
    // Removed again before the page is read, so its 5000 must not show up among the accounts.
    std::int64_t gone = line("Old SIM", 5000, "Airtel");
    drawer(50000);
    clock::set_fixed("2026-12-14T18:00:00");
    record_float_txn(mtn, "Customer deposit (cash in)", 1000, 50);
    clock::set_fixed("2026-12-15T10:00:00");
    record_float_txn(mtn, "Customer deposit (cash in)", 20000, 225);
    record_float_txn(mtn, "Customer withdrawal (cash out)", 5000, 125);
    remove_float_account(gone, boss_, "amina");

    FloatPageView v = float_page_view();
    ASSERT_EQ(v.summary.accounts.size(), 2u);
    EXPECT_EQ(v.summary.accounts[0].name, "MTN Float");
    EXPECT_EQ(v.summary.accounts[1].name, "Cash drawer");
    // Yesterday's 1000 is still in the drawer and counts here, though not in the day's deposits
    // below.
    EXPECT_EQ(v.summary.cash, 50000 + 1000 + 20000 - 5000);
    EXPECT_EQ(v.summary.deposits, 20000);
    // 225 + 125 from today; yesterday's 50 is left out.
    EXPECT_EQ(v.summary.commission, 350);
    ASSERT_EQ(v.today.size(), 2u);  // yesterday's deposit stays out
    EXPECT_EQ(v.today[0].text("txn_type"), "Customer withdrawal (cash out)");
    EXPECT_EQ(v.today[1].real("amount"), 20000);
}

TEST_F(FloatTest, PageViewListsAtMostTwoHundredTransactions) {
    std::int64_t mtn = line("MTN Float", 0);
    // This type adds to the line, so a balance of 0 is enough to record as many as needed.
    for (int i = 0; i < 205; ++i) record_float_txn(mtn, "Commission received", 10);
    FloatPageView v = float_page_view();
    EXPECT_EQ(v.today.size(), 200u);
    // Counts past the 200 listed rows, so the totals stay right on a busy day.
    EXPECT_EQ(v.summary.count, 205);
}

TEST_F(FloatTest, PageViewNamesTheBusinessCurrency) {
    EXPECT_EQ(float_page_view().currency, "UGX");  // none set: the default
    // Two values in turn show that the setting is read afresh at each call and not kept from the
    // first.
    for (const char* currency : {"KES", "TZS"}) {
        set_setting("currency", currency);
        EXPECT_EQ(float_page_view().currency, currency);
    }
}

}  // namespace
}  // namespace duvarin
