/*
 * Seeds sales for fixed days and checks the end-of-day figures drawn from them: the payment
 * buckets, the cash-up with its audit entry, the Z report and the mobile money report. The fixture
 * writes rows straight into the sales table, so a test can store exact payment methods, cashiers
 * and references, nulls included. The reports take their day as text, so the clock is fixed just
 * in the cash-up test, whose row stores the time it was made. One test needs no sales at all and
 * takes a cash-up result to JSON and back.
 */
#include "core/reports/day_close.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class DayCloseTest : public StoreTest {
protected:
    // The defaults describe a live, undiscounted sale by "tom". Method, cashier and provider are
    // Values so that null can be stored as well as empty text.
    void sale(const char* day, double total, Value method, Value served_by = "tom", int voided = 0,
              double discount = 0, Value provider = nullptr, const char* ref = nullptr) {
        // A given reference is used as it stands and leaves the counter alone; otherwise the sales
        // become S1, S2 and so on.
        std::string r = ref ? ref : "S" + std::to_string(++n_);
        ex("INSERT INTO sales(sale_ref, sale_date, total, payment_method, served_by, voided, "
           "discount, momo_provider) VALUES(?,?,?,?,?,?,?,?)",
           {r, day, total, method, served_by, voided, discount, provider});
    }
    // GoogleTest builds a new fixture for each test, so the numbering starts again at S1.
    int n_ = 0;
};

TEST_F(DayCloseTest, SalesLandInTheirExactBuckets) {
    for (int i = 0; i < 3; ++i) sale("2026-03-14", 10000, "Cash");
    sale("2026-03-14", 5000, "Mobile Money");
    sale("2026-03-14", 7000, "Credit / Account");
    sale("2026-03-14", 100, "");        // empty counts as cash
    sale("2026-03-14", 200, nullptr);   // missing too
    sale("2026-03-14", 300, "cash");    // lower case is "other" here
    sale("2026-03-14", 400, "Bank Transfer");
    sale("2026-03-14", 500, "Split");
    sale("2026-03-14", 9999, "Cash", "tom", 1);  // voided
    sale("2026-03-15", 9999, "Cash");
    CashSummary s = cash_summary("2026-03-14");
    // Three sales of 10,000 plus the 100 with an empty method and the 200 with none. The
    // lower-case "cash" is not here, because the match is on the exact text.
    EXPECT_EQ(s.cash, 30300);
    EXPECT_EQ(s.momo, 5000);
    // The bank transfer is the only sale in this bucket, so transfers are counted with cards.
    EXPECT_EQ(s.card, 400);
    // Credit 7,000, lower-case cash 300 and split 500: what fits no other bucket lands here, so
    // the four buckets add up to the total of 43,500.
    EXPECT_EQ(s.other, 7800);
    EXPECT_EQ(s.count, 10);
    EXPECT_EQ(s.total, 43500);
    // Text that is no date matches no sale and gives zeros, not an error.
    EXPECT_EQ(cash_summary("garbage").count, 0);
}

TEST_F(DayCloseTest, CashUpStoresEveryCountAndAuditsTheVariance) {
    clock::FixedClock at("2026-03-14T21:00:00");
    sale("2026-03-14", 130000, "Cash");
    sale("2026-03-14", 5000, "Card");
    // The float comes as text and the count as a number, since both forms are accepted. The last
    // argument is the user written to the audit log, which may differ from the cashier being
    // counted.
    CashUpResult r = record_cashup("2026-03-14", "Mary K", "20000", 148000, "short", "mary");
    // Float 20,000 + cash sales 130,000. The 5,000 by card never reached the drawer, so it is
    // reported but not expected. The variance is counted less expected, so a shortage is negative.
    EXPECT_EQ(r.expected, 150000);
    EXPECT_EQ(r.variance, -2000);
    EXPECT_EQ(r.card, 5000);
    auto row = q1("SELECT * FROM cash_ups");
    EXPECT_EQ(row->text("cashier"), "Mary K");
    EXPECT_EQ(row->real("cash_sales"), 130000);
    EXPECT_EQ(row->real("expected_cash"), 150000);
    EXPECT_EQ(row->text("created_at"), "2026-03-14T21:00:00");
    auto audit = q1("SELECT * FROM audit_log WHERE action='Cash-up'");
    EXPECT_EQ(audit->text("username"), "mary");
    EXPECT_EQ(audit->text("details"),
              "2026-03-14 expected UGX 150,000 counted UGX 148,000 variance UGX -2,000");

    record_cashup("2026-03-14", "Mary K", "", "");  // empty fields are 0; a second row
    EXPECT_EQ(count_rows("cash_ups"), 2);
    // No user was passed this time, so the audit entry falls back to the cashier's name.
    EXPECT_EQ(q1("SELECT username FROM audit_log ORDER BY id DESC")->text("username"), "Mary K");
    // A day without sales can still be cashed up; the float alone is then expected.
    CashUpResult quiet = record_cashup("2020-01-01", "x", 5000, 5000);
    EXPECT_EQ(quiet.expected, 5000);

    // One bad field at a time, first the float and then the count. "12x" shows that leading digits
    // are not enough.
    for (const auto& [f, c] : std::vector<std::pair<Value, Value>>{{"abc", 1}, {1, "12x"}}) {
        try {
            record_cashup("2026-03-14", "x", f, c);
            // Reached only if nothing was thrown. It records the failure and lets the loop go on
            // to the next pair.
            ADD_FAILURE();
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "Enter numbers for the float and count.");
        }
    }
    // Still the three good cash-ups: a refused one leaves no row behind.
    EXPECT_EQ(count_rows("cash_ups"), 3);
}

// The cash refunded travels with the cash-up; a Main till from before returns sends none.
TEST_F(DayCloseTest, CashUpWireCarriesTheCashRefundsWhenThere) {
    CashUpResult r;
    r.cash = 9000;
    r.opening_float = 1000;
    r.cash_refunds = 2500;
    // 9,000 cash + 1,000 float - 2,500 refunded.
    r.expected = 7500;
    WireJson wire = result_to_wire(r);
    // The type_identity argument names the type to read, as a return type alone can't select an
    // overload.
    EXPECT_EQ(result_from_wire(wire, std::type_identity<CashUpResult>{}).cash_refunds, 2500);
    wire.erase("cash_refunds");
    CashUpResult older = result_from_wire(wire, std::type_identity<CashUpResult>{});
    EXPECT_EQ(older.cash_refunds, 0);
    // The expected cash is taken from the wire as sent. Worked out again with the refund read as
    // 0, it would come to 10,000.
    EXPECT_EQ(older.expected, 7500);
}

TEST_F(DayCloseTest, ZReportCountsVoidsApartAndRanksCashiers) {
    sale("2026-03-14", 1000, "Cash", "amy", 0, 100);
    sale("2026-03-14", 5000, "Card", "bob", 0, 50);
    sale("2026-03-14", 700, "Cash", nullptr);
    sale("2026-03-14", 300, "Cash", "amy", 1, 999);
    ZReport z = zreport("2026-03-14");
    EXPECT_EQ(z.summary.count, 3);
    // Live sales only: 100 + 50. The voided sale's 999 is left out, just as its 300 shows up under
    // void_total and not in the summary.
    EXPECT_EQ(z.discounts, 150);
    EXPECT_EQ(z.void_count, 1);
    EXPECT_EQ(z.void_total, 300);
    ASSERT_EQ(z.by_cashier.size(), 3u);
    // Ranked by takings: 5,000, 1,000, 700. The sale without a cashier takes its place by amount
    // like any other.
    EXPECT_EQ(z.by_cashier[0].cashier, "bob");
    EXPECT_EQ(z.by_cashier[1].cashier, "amy");
    EXPECT_EQ(z.by_cashier[2].cashier, "(no cashier)");
    EXPECT_NE(zreport_text("2026-03-14", z).find("Voids: 1 (UGX 300)"), std::string::npos);
}

// Sales with no cashier stay together under their own label, apart from every real name,
// a user called "-" included; voided sales are in no row.
TEST_F(DayCloseTest, ZReportKeepsSalesWithoutACashierApartFromEveryName) {
    struct Case {
        Value served_by;
        double total;
        int voided;
    } sales[] = {
        {nullptr, 700, 0}, {"", 200, 0},   {"  ", 50, 0},  {"-", 400, 0},   {"-", 30, 0},
        {"amy", 1000, 0},  {"bob", 5000, 0}, {nullptr, 9000, 1}, {"-", 9000, 1},
    };
    for (const Case& c : sales) sale("2026-03-14", c.total, "Cash", c.served_by, c.voided);
    // Null, empty and blank join into one row, 700 + 200 + 50 = 950 from three sales, while "-"
    // keeps its own 400 + 30. The two voided 9,000s would otherwise put both rows ahead of bob.
    struct Expected {
        const char* cashier;
        bool no_cashier;
        int n;
        double total;
    } expected[] = {
        {"bob", false, 1, 5000},
        {"amy", false, 1, 1000},
        {"(no cashier)", true, 3, 950},
        {"-", false, 2, 430},
    };
    ZReport z = zreport("2026-03-14");
    ASSERT_EQ(z.by_cashier.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].cashier);
        EXPECT_EQ(z.by_cashier[i].cashier, expected[i].cashier);
        EXPECT_EQ(z.by_cashier[i].no_cashier, expected[i].no_cashier);
        EXPECT_EQ(z.by_cashier[i].n, expected[i].n);
        EXPECT_EQ(z.by_cashier[i].total, expected[i].total);
    }
    const std::string text = zreport_text("2026-03-14", z);
    // Searched as one block, so the order of the rows, the indents and the lines following each
    // other directly are all checked.
    EXPECT_NE(text.find("By cashier:\n"
                        "  bob: 1 sales, UGX 5,000\n"
                        "  amy: 1 sales, UGX 1,000\n"
                        "  (no cashier): 3 sales, UGX 950\n"
                        "  -: 2 sales, UGX 430"),
              std::string::npos)
        << text;
}

TEST_F(DayCloseTest, MomoReportListsWholeMobileMoneySalesInOrder) {
    // Stored in reverse of the expected order, so the order of insertion can't pass for sorting.
    sale("2026-03-15", 300, "Mobile Money", "t", 0, 0, "MTN Mobile Money", "S20260315-001");
    sale("2026-03-14", 200, "Mobile Money", "t", 0, 0, "", "S20260314-002");
    sale("2026-03-14", 100, "Mobile Money", "t", 0, 0, "Airtel Money", "S20260314-001");
    // The payment method decides, not the provider: this cash sale stays out although it names
    // one. The next one is out because it is voided.
    sale("2026-03-14", 900, "Cash", "t", 0, 0, "MTN Mobile Money");
    sale("2026-03-14", 900, "Mobile Money", "t", 1);
    // Both end dates belong to the period, as the rows from the 14th and the 15th show.
    MomoReport m = momo_report("2026-03-14", "2026-03-15");
    ASSERT_EQ(m.rows.size(), 3u);
    EXPECT_EQ(m.rows[0].text("sale_ref"), "S20260314-001");
    EXPECT_EQ(m.total, 600);
    ASSERT_EQ(m.by_provider.size(), 3u);
    // The providers come in the order of the rows, 100, 200, 300, and not by the alphabet, which
    // would put MTN before "Unspecified". An empty provider gets that label.
    EXPECT_EQ(m.by_provider[0].first, "Airtel Money");
    EXPECT_EQ(m.by_provider[1].first, "Unspecified");
    EXPECT_EQ(m.by_provider[2].second, 300);
}

TEST_F(DayCloseTest, MomoReportKeepsTheOrderOfReferencesPastNineHundredNinetyNine) {
    // Compared as plain text, "-1000" and "-1001" would sort before "-999", because "1" comes
    // before "9". The sale numbered 999 is stored second, so insertion order fails too.
    for (const char* ref : {"S20260314-1000", "S20260314-999", "S20260314-1001"})
        sale("2026-03-14", 100, "Mobile Money", "t", 0, 0, "MTN Mobile Money", ref);
    MomoReport m = momo_report("2026-03-14", "2026-03-14");
    ASSERT_EQ(m.rows.size(), 3u);
    EXPECT_EQ(m.rows[0].text("sale_ref"), "S20260314-999");
    EXPECT_EQ(m.rows[1].text("sale_ref"), "S20260314-1000");
    EXPECT_EQ(m.rows[2].text("sale_ref"), "S20260314-1001");
}

}  // namespace
}  // namespace duvarin
