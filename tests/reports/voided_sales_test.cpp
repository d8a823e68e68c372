// A voided sale leaves every profit and tax figure as if it had never been made.
#include <gtest/gtest.h>

#include "core/reports/balance_sheet.h"
#include "core/reports/period_report.h"
#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"
#include "core/tax/tax_figures.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// The figures a voided sale must leave untouched, gathered from four reports so that one
// comparison covers them. A new field also needs a value in figures() and a line in expect_same(),
// or it goes unchecked.
struct Figures {
    double cogs, gross, net, tax_sales, tax_gross, output_vat, earnings, turnover;
};

// The period and tax reports take the day asked for, but the balance sheet and the yearly turnover
// take no date. Two results can therefore be compared only when both were read under the same
// clock.
Figures figures(const char* day) {
    PeriodReport p = period_report(day, day);
    TaxFigures t = tax_figures(day, day);
    // Filled by position, and the fields are all doubles, so a swapped pair would compile without
    // complaint.
    return {p.cogs, p.gross, p.net, t.sales, t.gross, t.output_vat, balance_sheet().earnings,
            annual_turnover()};
}

// Compares field by field, so a failure names the figure that moved.
void expect_same(const Figures& a, const Figures& b) {
    EXPECT_DOUBLE_EQ(a.cogs, b.cogs);
    EXPECT_DOUBLE_EQ(a.gross, b.gross);
    EXPECT_DOUBLE_EQ(a.net, b.net);
    EXPECT_DOUBLE_EQ(a.tax_sales, b.tax_sales);
    EXPECT_DOUBLE_EQ(a.tax_gross, b.tax_gross);
    EXPECT_DOUBLE_EQ(a.output_vat, b.output_vat);
    EXPECT_DOUBLE_EQ(a.earnings, b.earnings);
    EXPECT_DOUBLE_EQ(a.turnover, b.turnover);
}

class VoidedSalesTest : public StoreTest {
protected:
    // Soda carries VAT and soap does not, so a sale of both touches the VAT figures as well as the
    // plain ones. The sale and expense on each day keep the starting figures from being all zero.
    void SetUp() override {
        soda_ = add_product({.name = "Soda", .price = 4000, .stock = 20, .cost = 2500, .vat = true});
        soap_ = add_product({.name = "Soap", .price = 2500, .stock = 20, .cost = 1500});
        // Business that stays: one live sale and an expense on each day.
        for (const char* day : {"2026-06-29T10:00:00", "2026-06-30T10:00:00"}) {
            // Must stand before the sale, which is dated by the clock, and lasts for one pass of
            // the loop.
            clock::FixedClock at(day);
            complete_sale({line_for(soap_, 1)}, {});
            // The first ten characters of the timestamp are the day alone, as in 2026-06-29.
            ex("INSERT INTO expenses(expense_date, total, vat) VALUES(?, 1000, 0)",
               {std::string(day, 10)});
        }
    }
    std::int64_t soda_ = 0, soap_ = 0;
};

TEST_F(VoidedSalesTest, VoidedSameDayChangesNoFigure) {
    clock::FixedClock at("2026-06-30T12:00:00");
    Figures before = figures("2026-06-30");
    SaleResult r = complete_sale({line_for(soda_, 2), line_for(soap_, 1)}, {});
    EXPECT_GT(figures("2026-06-30").cogs, before.cogs);  // the sale did count while live
    // The sale is looked up by its reference, because voiding needs its id.
    void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id"), "wrong", duvarin::testing::manager_approval("M"));
    expect_same(figures("2026-06-30"), before);
    PeriodReport p = period_report("2026-06-30", "2026-06-30");
    // The void is still reported on its own, one sale of 2 x 4000 + 2500 = 10500, although it has
    // left the other figures.
    EXPECT_EQ(p.voids_n, 1);
    EXPECT_DOUBLE_EQ(p.voids_s, r.total);
}

// Voiding a day later must not leave the sale in yesterday's figures, nor book a correction
// against today.
TEST_F(VoidedSalesTest, SaleYesterdayVoidedTodayChangesNeitherDay) {
    Figures yesterday_before, today_before;
    {
        // Read under the same noon clock as the final check, so the figures that take no date are
        // comparable. The block ends this clock before the sale is made.
        clock::FixedClock at("2026-06-30T12:00:00");
        yesterday_before = figures("2026-06-29");
        today_before = figures("2026-06-30");
    }
    SaleResult r;
    {
        // Puts the clock back to the evening before, so that the sale belongs to 29 June.
        clock::FixedClock at("2026-06-29T18:00:00");
        r = complete_sale({line_for(soda_, 2), line_for(soap_, 1)}, {});
    }
    clock::FixedClock at("2026-06-30T12:00:00");
    void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id"), "wrong", duvarin::testing::manager_approval("M"));
    expect_same(figures("2026-06-29"), yesterday_before);
    expect_same(figures("2026-06-30"), today_before);
}

}  // namespace
}  // namespace duvarin
