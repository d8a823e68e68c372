/*
 * These tests build a small set of sales, expenses, invoices and payroll rows and check the totals
 * that taxes are worked out from. tax_figures adds up what falls between two dates, except that
 * payroll counts by whole months, and annual_turnover adds up sales over the trailing year. The
 * clock is fixed wherever today's date affects the result. Voided sales must drop out of both.
 */
#include "core/tax/tax_figures.h"

#include <gtest/gtest.h>

#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::add_product;
using testing::line_for;
using testing::StoreTest;

// Compares field by field, so a failure names the figure that is off. The problems list is not
// compared and has a test of its own.
void expect_figures(const TaxFigures& f, const TaxFigures& want) {
    EXPECT_EQ(f.sales, want.sales);
    EXPECT_EQ(f.cogs, want.cogs);
    EXPECT_EQ(f.gross, want.gross);
    EXPECT_EQ(f.receipts, want.receipts);
    EXPECT_EQ(f.net, want.net);
    EXPECT_EQ(f.expenses, want.expenses);
    EXPECT_EQ(f.payroll, want.payroll);
    EXPECT_EQ(f.paye, want.paye);
    EXPECT_EQ(f.nssf, want.nssf);
    EXPECT_EQ(f.output_vat, want.output_vat);
    EXPECT_EQ(f.input_vat, want.input_vat);
}

class TaxFiguresTest : public StoreTest {
  protected:
    // The rows are spread over March, April and May so that a March query has something to leave
    // out in each table.
    void SetUp() override {
        ex("INSERT INTO products(id, name, cost_price) VALUES(1, 'Rice', 100), (2, 'Oil', 50)");
        sale("S20260310-001", "2026-03-10", 1180, 180, {{1, -2}});  // goods 200
        sale("S20260320-001", "2026-03-20", 590, 90, {{2, -1}});    // goods 50
        // An unpaid credit sale still counts as sales, because the figures follow what was sold
        // and not what was collected.
        ex("UPDATE sales SET status = 'Credit', paid_amount = 0 WHERE sale_ref = 'S20260320-001'");
        sale("S20260402-001", "2026-04-02", 2360, 360, {{1, -3}});  // goods 300
        ex("INSERT INTO expenses(expense_date, total, vat) VALUES"
           "('2026-03-05', 300, 45), ('2026-04-10', 100, 0)");
        // The paid amount differs from the total on both invoices, which shows that receipts are
        // the money received: 400 of 472 in March. The VAT counts in full all the same.
        ex("INSERT INTO invoices(issue_date, total, paid_amount, vat) VALUES"
           "('2026-03-12', 472, 400, 72), ('2026-05-01', 1180, 1000, 150)");
        ex("INSERT INTO payroll(period, gross, paye, nssf_employee, nssf_employer) VALUES"
           "('2026-03', 500000, 52000, 25000, 50000), ('2026-03', 300000, 6500, 15000, 30000),"
           "('2026-04', 100000, 0, 5000, 10000)");
    }
    // Writes a sale together with its stock movements. The cost of goods comes from those
    // movements, whose quantities are negative for goods going out: -2 of Rice at a cost of 100
    // makes 200. The note carries the sale's reference.
    void sale(const std::string& ref, const char* day, double total, double vat,
              std::initializer_list<std::pair<int, double>> lines) {
        ex("INSERT INTO sales(sale_ref, sale_date, total, vat) VALUES(?, ?, ?, ?)",
           {ref, day, total, vat});
        for (auto [pid, qty] : lines)
            ex("INSERT INTO stock_adjustments(product_id, adj_date, adj_type, qty, notes) "
               "VALUES(?, ?, 'Sale', ?, ?)",
               {pid, day, qty, "Sale " + ref});
    }
};

TEST_F(TaxFiguresTest, APeriodCountsItsDaysAndItsWholePayrollMonths) {
    TaxFigures march;
    march.sales = 1770;  // the open credit sale counts
    march.cogs = 250;
    march.gross = 1770 - 250;
    march.receipts = 400;
    march.expenses = 300;
    // Payroll cost is gross pay plus the employer's NSSF. The NSSF figure holds both shares,
    // 40,000 from employees and 80,000 from the employer.
    march.payroll = 800'000 + 80'000;
    march.paye = 58'500;
    march.nssf = 40'000 + 80'000;
    // Net is sales less goods, plus receipts, less expenses and payroll, here a loss of 878,380.
    march.net = 1770 - 250 + 400 - 300 - 880'000;  // the goods sold are a cost
    march.output_vat = 180 + 90 + 72;
    march.input_vat = 45;
    expect_figures(tax_figures("2026-03-01", "2026-03-31"), march);

    TaxFigures one_day;  // a day of March carries March's whole payroll run
    one_day.sales = 590;
    one_day.cogs = 50;
    one_day.gross = 540;
    one_day.payroll = 880'000;
    one_day.paye = 58'500;
    one_day.nssf = 120'000;
    one_day.net = 590 - 50 - 880'000;
    one_day.output_vat = 90;
    expect_figures(tax_figures("2026-03-20", "2026-03-20"), one_day);

    // Two days on either side of a month end touch two payroll months, so both count in full:
    // 880,000 + 110,000 = 990,000.
    EXPECT_EQ(tax_figures("2026-03-31", "2026-04-01").payroll, 990'000);
    expect_figures(tax_figures("2027-01-01", "2027-12-31"), TaxFigures{});
}

TEST_F(TaxFiguresTest, WithoutBothEndsEveryRowCounts) {
    TaxFigures all;
    all.sales = 4130;
    all.cogs = 550;
    all.gross = 4130 - 550;
    all.receipts = 1400;
    all.expenses = 400;
    all.payroll = 990'000;
    all.paye = 58'500;
    all.nssf = 135'000;
    all.net = 4130 - 550 + 1400 - 400 - 990'000;
    all.output_vat = 180 + 90 + 360 + 72 + 150;
    all.input_vat = 45;
    expect_figures(tax_figures(), all);
    // One missing end removes the other bound as well: the result is the total of all time, not an
    // open-ended range.
    expect_figures(tax_figures("2026-03-01", ""), all);
    expect_figures(tax_figures("", "2026-03-31"), all);
}

TEST_F(TaxFiguresTest, AVoidedSaleCountsAsIfItHadNeverBeenMade) {
    auto sugar = add_product({.name = "Sugar", .price = 5900, .cost = 4000, .vat = true});
    auto soap = add_product({.name = "Soap", .price = 2000, .cost = 1500});
    auto figures_of = [](const char* day) { return tax_figures(day, day); };
    clock::FixedClock today("2026-03-26T09:00:00");
    // The baselines are taken before the sale exists. The day of the void is included because
    // returned goods must not show up there as a negative cost.
    TaxFigures day_before = figures_of("2026-03-25"), day_of_void = figures_of("2026-03-26");
    double turnover_before = annual_turnover();

    std::int64_t sale_id = 0;
    {
        // This clock lasts for the inner block, so the sale is dated the 25th and the void comes
        // after the block has ended.
        clock::FixedClock yesterday("2026-03-25T18:00:00");
        complete_sale({line_for(sugar, 2), line_for(soap, 1)}, {.paid = 13800.0});
        sale_id = q1("SELECT id FROM sales ORDER BY id DESC LIMIT 1")->integer("id");
    }
    TaxFigures sold = figures_of("2026-03-25");
    // The sale is 2 × 5,900 + 2,000 = 13,800 and its goods cost 2 × 4,000 + 1,500 = 9,500. Prices
    // include VAT, so the Sugar holds 11,800 × 18 / 118 = 1,800 and the Soap adds none.
    EXPECT_EQ(sold.sales, day_before.sales + 13800);
    EXPECT_EQ(sold.gross, day_before.gross + 13800 - 9500);
    EXPECT_EQ(sold.output_vat, day_before.output_vat + 1800);

    void_sale(sale_id, "wrong customer", duvarin::testing::manager_approval("Manager"));
    expect_figures(figures_of("2026-03-25"), day_before);
    expect_figures(figures_of("2026-03-26"), day_of_void);
    EXPECT_EQ(annual_turnover(), turnover_before);
}

TEST_F(TaxFiguresTest, ARateSettingThatIsNotANumberIsReportedWithTheFigures) {
    EXPECT_TRUE(tax_figures().problems.empty());
    // A bad rate does not stop the calculation. The figures are still returned, with a message
    // that quotes the text.
    set_setting("vat_rate", "eighteen");
    auto problems = tax_figures().problems;
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("eighteen"), std::string::npos);
}

TEST_F(StoreTest, TrailingYearTurnoverStartsOnTheSameDayAYearAgo) {
    ex("INSERT INTO sales(sale_date, total, voided) VALUES"
       "('2025-03-09', 1, 0), ('2025-03-10', 20, 0), ('2026-03-10', 300, 0),"
       "('2026-03-11', 4000, 0), ('2026-01-01', 50000, 1)");
    clock::FixedClock at("2026-03-10T08:00:00");
    // The first day is included and the day before it is not: 20 + 300 + 4,000. The sale dated
    // tomorrow counts as well.
    EXPECT_EQ(annual_turnover(), 4320);  // no upper bound; voided left out
}

TEST_F(StoreTest, TrailingYearOnALeapDayOpensOnTheFirstOfMarch) {
    // 29 February 2027 does not exist, so the start moves forward to 1 March and the sale on the
    // 28th falls outside.
    ex("INSERT INTO sales(sale_date, total) VALUES('2027-02-28', 1), ('2027-03-01', 20)");
    clock::FixedClock at("2028-02-29T08:00:00");
    EXPECT_EQ(annual_turnover(), 20);
}

}  // namespace
}  // namespace duvarin
