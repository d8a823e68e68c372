/*
 * Checks the figures a period report works out from stored sales, and the message text built from
 * them. Several tests insert bare sales rows and compare the report with sums worked out by hand;
 * the one on cost of goods goes through complete_sale, so that products and their costs are there
 * too. The label test also holds the day's cash summary to its own, different reading of payment
 * methods.
 */
#include "core/reports/period_report.h"

#include <gtest/gtest.h>

#include "core/reports/day_close.h"
#include "core/sales/sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/payment_method.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class PeriodTest : public StoreTest {
protected:
    // A sale row with its lines and "Sale" movements, as sale completion leaves them.
    std::int64_t sale(const char* day, double total, const char* method, Value staff = "",
                      Value served_by = "tom", int voided = 0, Value momo_ref = "",
                      Value provider = "") {
        // Counting up gives S1, S2 and so on within a test; the label test adds S99 by hand, which
        // its fourteen generated references do not reach.
        std::string ref = "S" + std::to_string(++n_);
        // Only the sales row is inserted. The discount is a tenth of the total, so sales of
        // 127,000 carry 12,700 of it.
        return *ex("INSERT INTO sales(sale_ref, sale_date, total, discount, payment_method, staff, "
                   "served_by, voided, momo_ref, momo_provider) VALUES(?,?,?,?,?,?,?,?,?,?)",
                   {ref, day, total, total / 10, method, staff, served_by, voided, momo_ref, provider});
    }
    int n_ = 0;
};

TEST_F(PeriodTest, EmptyPeriodGivesZerosAndNoOptionalBlocks) {
    // The last line of the text prints the moment it was generated, so the clock must stand still
    // for the whole text to be compared.
    clock::FixedClock at("2026-06-30T18:45:00");
    PeriodReport r = period_report("2026-06-30", "2026-06-30");
    EXPECT_EQ(r.tx, 0);
    EXPECT_EQ(r.sales, 0);
    EXPECT_TRUE(r.top.empty() && r.staff.empty() && r.momo.empty());
    EXPECT_EQ(business_report_text("2026-06-30", "2026-06-30"),
              "*My Business — Business report*\n"
              "Period: 2026-06-30\n"
              "\n"
              "Sales: UGX 0  (0 sales)\n"
              "  Cash: UGX 0\n"
              "  Mobile Money: UGX 0\n"
              "  Card / Bank: UGX 0\n"
              "Discounts given: UGX 0\n"
              "\n"
              "Cost of goods: UGX 0\n"
              "Expenses: UGX 0\n"
              "*Gross profit: UGX 0*\n"
              "*Net profit: UGX 0*\n"
              "\n"
              "Generated 2026-06-30 18:45 — Duvarin Business Manager");
    EXPECT_NE(business_report_text("2026-06-01", "2026-06-30").find("Period: 2026-06-01 to 2026-06-30\n"),
              std::string::npos);
    EXPECT_NE(business_report_text("2026-06-30", "2026-06-30", "Today").find("Period: Today\n"),
              std::string::npos);
    // Without the setting the heading falls back to "My business", whose small b tells it from the
    // stored "My Business". rfind from position 0 can match only at the very start.
    ex("DELETE FROM settings WHERE key='company_name'");
    EXPECT_EQ(business_report_text("x", "y").rfind("*My business — Business report*", 0), 0u);
    EXPECT_EQ(period_report("not a date", "nor this").sales, 0);
}

// The unvoided sales double from 1,000 to 64,000, so a sum can come from one set of them only.
// Cash is 1,000 + 2,000 + 64,000 = 67,000 and card is 8,000 + 16,000 = 24,000.
TEST_F(PeriodTest, MethodsVoidsStaffAndMobileMoney) {
    // served_by stays at its default "tom", yet the sale is counted for Aisha: the staff name goes
    // before the cashier.
    sale("2026-06-30", 1000, "Cash", "Aisha");
    sale("2026-06-30", 2000, "cash");               // lower case still cash
    sale("2026-06-30", 4000, "Split", "", "");      // in sales only; no cashier
    sale("2026-06-30", 8000, "Bank Transfer", nullptr, nullptr);
    sale("2026-06-30", 16000, "Card");
    sale("2026-06-30", 32000, "Mobile Money", "", "tom", 0, "MP1", "");
    sale("2026-06-30", 64000, "Cash", "", "tom", 0, "MP2", "Airtel Money");  // cash with a ref
    sale("2026-06-30", 500, "Cash", "", "tom", 1);  // voided
    sale("2026-07-01", 999, "Cash");                // outside
    PeriodReport r = period_report("2026-06-30", "2026-06-30");
    EXPECT_EQ(r.tx, 7);
    EXPECT_EQ(r.sales, 127000);
    EXPECT_EQ(r.cash, 67000);
    EXPECT_EQ(r.card, 24000);
    EXPECT_EQ(r.momo_total, 32000);
    EXPECT_EQ(r.voids_n, 1);
    EXPECT_EQ(r.voids_s, 500);
    EXPECT_DOUBLE_EQ(r.discount, 12700);
    ASSERT_EQ(r.staff.size(), 3u);
    EXPECT_EQ(r.staff[0].person, "tom");
    EXPECT_EQ(r.staff[0].clients, 4);
    EXPECT_EQ(r.staff[1].person, "(no cashier)");
    EXPECT_TRUE(r.staff[1].no_cashier);
    EXPECT_EQ(r.staff[1].revenue, 12000);
    EXPECT_EQ(r.staff[2].person, "Aisha");
    ASSERT_EQ(r.momo.size(), 2u);
    // A reference is enough to enter the mobile money list, so it adds up to 32,000 + 64,000 while
    // momo_total, which goes by the method, stays at 32,000.
    double momo_sum = r.momo[0].amount + r.momo[1].amount;
    EXPECT_EQ(momo_sum, 96000);
    std::string text = business_report_text("2026-06-30", "2026-06-30");
    EXPECT_NE(text.find("Discounts given: UGX 12,700\nVoids: 1 (UGX 500)\n\n"), std::string::npos);
    EXPECT_NE(text.find("\n*Mobile Money:*\n• "), std::string::npos);
    EXPECT_NE(text.find("• Airtel Money: UGX 64,000 (1)"), std::string::npos);
    EXPECT_NE(text.find("• Mobile Money: UGX 32,000 (1)"), std::string::npos);
}

// Sales that name nobody (missing, empty or blank staff and cashier) share one staff row of
// their own, apart from every real name, a user called "-" included; voided sales are in none.
TEST_F(PeriodTest, StaffKeepsSalesWithoutACashierApartFromEveryName) {
    // The four nameless sales make 700 + 200 + 50 + 10 = 960. The user "-" has 400 as staff and 30
    // as cashier, and bob keeps his 5,000 although "-" served it. A voided 9,000 would move its
    // row to the top if it were counted.
    struct Case {
        Value staff, served_by;
        double total;
        int voided;
    } sales[] = {
        {nullptr, nullptr, 700, 0}, {"", "", 200, 0},    {"  ", " ", 50, 0},
        {" ", nullptr, 10, 0},      {"-", "", 400, 0},   {"", "-", 30, 0},
        {nullptr, "amy", 1000, 0},  {"bob", "-", 5000, 0},
        {nullptr, nullptr, 9000, 1}, {"-", "-", 9000, 1},
    };
    for (const Case& c : sales)
        sale("2026-08-01", c.total, "Cash", c.staff, c.served_by, c.voided);
    // Rows come by falling revenue, so their order is checked as well.
    struct Expected {
        const char* person;
        bool no_cashier;
        int clients;
        double revenue;
    } expected[] = {
        {"bob", false, 1, 5000},
        {"amy", false, 1, 1000},
        {"(no cashier)", true, 4, 960},
        {"-", false, 2, 430},
    };
    PeriodReport r = period_report("2026-08-01", "2026-08-01");
    ASSERT_EQ(r.staff.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].person);
        EXPECT_EQ(r.staff[i].person, expected[i].person);
        EXPECT_EQ(r.staff[i].no_cashier, expected[i].no_cashier);
        EXPECT_EQ(r.staff[i].clients, expected[i].clients);
        EXPECT_EQ(r.staff[i].revenue, expected[i].revenue);
    }
}

// Labels the payment method table does not know are still counted by the prefix rule
// the reports always used, and the database sums agree with the table's own reading.
TEST_F(PeriodTest, StoredLabelsCountByTheTablePrefixes) {
    const char* labels[] = {"Cash", "Mobile Money", "Card", "Bank Transfer", "Split",
                            "Credit / Account", "", "cash", "CASH (USD)", "mobile", "Bank cheque",
                            "cards", " Cash", "Cheque"};
    // The arrays are indexed by the enum cast to int, so a Takings value above 3 would write past
    // their end.
    double want[4] = {};
    double till[4] = {};
    double amount = 1;
    for (const char* l : labels) {
        sale("2026-05-01", amount, l);
        want[static_cast<int>(report_takings(l))] += amount;
        till[static_cast<int>(till_takings(l))] += amount;
        amount *= 2;  // every label its own bit
    }
    ex("INSERT INTO sales(sale_ref, sale_date, total, payment_method) "
       "VALUES('S99', '2026-05-01', ?, NULL)",  // a missing method: no figure here
       {1 << 20});
    // The two readings part on a missing method: the report puts it under none of its methods, the
    // till takes it as cash.
    want[static_cast<int>(Takings::Other)] += 1 << 20;
    till[static_cast<int>(Takings::Cash)] += 1 << 20;

    PeriodReport r = period_report("2026-05-01", "2026-05-01");
    EXPECT_EQ(r.cash, want[static_cast<int>(Takings::Cash)]);
    EXPECT_EQ(r.momo_total, want[static_cast<int>(Takings::MobileMoney)]);
    EXPECT_EQ(r.card, want[static_cast<int>(Takings::Card)]);
    EXPECT_EQ(r.cash, 1 + 128 + 256);  // "Cash", "cash", "CASH (USD)"
    // "Card", "Bank Transfer", "Bank cheque" and "cards" count; "Cheque", worth 8,192, does not.
    EXPECT_EQ(r.card, 4 + 8 + 1024 + 2048);

    CashSummary s = cash_summary("2026-05-01");
    EXPECT_EQ(s.cash, till[static_cast<int>(Takings::Cash)]);
    EXPECT_EQ(s.momo, till[static_cast<int>(Takings::MobileMoney)]);
    EXPECT_EQ(s.card, till[static_cast<int>(Takings::Card)]);
    EXPECT_EQ(s.other, till[static_cast<int>(Takings::Other)]);
    // The till is strict about case: "cash" (128) and "CASH (USD)" (256) are cash in the report
    // but not here.
    EXPECT_EQ(s.cash, 1 + 64 + (1 << 20));  // "Cash", "" and missing
}

// The Voids line depends on the number of voids alone, so it appears even when sales and count are
// both zero.
TEST_F(PeriodTest, OnlyAVoidedSaleShowsTheVoidsLine) {
    sale("2026-06-30", 7000, "Cash", "", "tom", 1);
    PeriodReport r = period_report("2026-06-30", "2026-06-30");
    EXPECT_EQ(r.sales, 0);
    EXPECT_EQ(r.tx, 0);
    EXPECT_EQ(r.voids_n, 1);
    EXPECT_NE(business_report_text("2026-06-30", "2026-06-30").find("Voids: 1 (UGX 7,000)"),
              std::string::npos);
}

TEST_F(PeriodTest, TopItemsCostOfGoodsAndExpensesThroughRealSales) {
    clock::FixedClock at("2026-06-30T12:00:00");
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 7; ++i)
        ids.push_back(add_product({.name = "Item " + std::to_string(i), .price = 1000.0 * (i + 1),
                                   .stock = 50, .cost = 100}));
    Cart cart;
    // Item 0 sells 2.5 units for 2,500 and the others one each, 8.5 units in all. Item 1 brings in
    // the least, 2,000.
    for (int i = 0; i < 7; ++i) cart.push_back(line_for(ids[i], i == 0 ? 2.5 : 1));
    complete_sale(cart, {});
    ex("INSERT INTO expenses(expense_date, total) VALUES('2026-06-30', 3000), ('2026-07-01', 9)");
    PeriodReport r = period_report("2026-06-30", "2026-06-30");
    EXPECT_EQ(r.top.size(), 7u);
    EXPECT_EQ(r.top[0].name, "Item 6");
    EXPECT_DOUBLE_EQ(r.cogs, 100 * 8.5);
    EXPECT_EQ(r.expenses, 3000);
    EXPECT_DOUBLE_EQ(r.gross, r.sales - 850);
    EXPECT_DOUBLE_EQ(r.net, r.sales - 850 - 3000);
    std::string text = business_report_text("2026-06-30", "2026-06-30");
    EXPECT_NE(text.find("*Top products:*\n• Item 6 — UGX 7,000 (1)\n"), std::string::npos);
    // The report holds all seven products, but the text stops after the five from 7,000 down to
    // 3,000.
    EXPECT_EQ(text.find("Item 1 —"), std::string::npos);  // only five listed
    // A higher cost price raises the cost of goods of past periods too.
    ex("UPDATE products SET cost_price = 200");
    EXPECT_DOUBLE_EQ(period_report("2026-06-30", "2026-06-30").cogs, 1700);
}

}  // namespace
}  // namespace duvarin
