/*
 * Checks the sales chart, which gives one point for each day of a range or one for each hour when
 * the range is a single day. Sales are made at chosen moments through complete_sale, some are
 * voided, and the points are compared by position. The sums must agree with the period report for
 * the same dates, and the combined report view must carry both.
 */
#include "core/reports/sales_chart.h"

#include <gtest/gtest.h>

#include "core/reports/business_report_view.h"
#include "core/reports/period_report.h"
#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class SalesChartTest : public StoreTest {
protected:
    void SetUp() override {
        soap_ = add_product({.name = "Soap", .price = 2500, .stock = 100, .cost = 1500});
        // A service sells with no stock and has no cost set, so its gross profit equals its price:
        // 8,000 on 8,000.
        cut_ = add_product({.name = "Haircut", .price = 8000, .stock = 0, .kind = "Service"});
    }
    SaleResult sell_at(const char* moment, std::int64_t product, double qty) {
        // The clock lasts only for this call, so each sale has its own moment and whatever follows
        // runs without it.
        clock::FixedClock at(moment);
        return complete_sale({line_for(product, qty)}, {});
    }
    void void_ref(const std::string& ref) {
        void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {ref})->integer("id"), "wrong", duvarin::testing::manager_approval("M"));
    }
    std::int64_t soap_ = 0, cut_ = 0;
};

TEST_F(SalesChartTest, EveryDayOfTheRangeAddingUpToThePeriodReport) {
    sell_at("2026-06-28T10:00:00", soap_, 2);  // before the range
    sell_at("2026-06-29T10:00:00", soap_, 1);
    sell_at("2026-07-01T16:00:00", cut_, 1);
    void_ref(sell_at("2026-07-01T17:00:00", soap_, 4).ref);
    SalesChart chart = sales_chart("2026-06-29", "2026-07-02");
    EXPECT_FALSE(chart.hourly);
    std::vector<std::string> days;
    for (const ChartPoint& p : chart.points) days.push_back(p.at);
    // Days without sales still get a point, so the position in the list is the number of days
    // since the start.
    EXPECT_EQ(days, (std::vector<std::string>{"2026-06-29", "2026-06-30", "2026-07-01", "2026-07-02"}));
    EXPECT_DOUBLE_EQ(chart.points[0].sales, 2500);
    EXPECT_DOUBLE_EQ(chart.points[0].gross, 1000);
    EXPECT_DOUBLE_EQ(chart.points[1].sales, 0);
    EXPECT_DOUBLE_EQ(chart.points[2].sales, 8000);  // the voided soap left out
    EXPECT_DOUBLE_EQ(chart.points[2].gross, 8000);
    PeriodReport r = period_report("2026-06-29", "2026-07-02");
    double sales = 0, gross = 0;
    // One soap and one haircut: 2,500 + 8,000 = 10,500 of sales and 1,000 + 8,000 = 9,000 of
    // gross. The voided soaps must be missing from both sides.
    for (const ChartPoint& p : chart.points) sales += p.sales, gross += p.gross;
    EXPECT_DOUBLE_EQ(sales, r.sales);
    EXPECT_DOUBLE_EQ(gross, r.gross);
}

TEST_F(SalesChartTest, OneDayShowsItsHours) {
    sell_at("2026-06-30T09:15:00", soap_, 1);
    sell_at("2026-06-30T09:50:00", cut_, 1);
    sell_at("2026-06-30T18:05:00", soap_, 2);
    void_ref(sell_at("2026-06-30T18:30:00", soap_, 5).ref);
    sell_at("2026-07-01T09:00:00", soap_, 9);  // another day
    SalesChart chart = sales_chart("2026-06-30", "2026-06-30");
    ASSERT_TRUE(chart.hourly);
    ASSERT_EQ(chart.points.size(), 24u);
    EXPECT_EQ(chart.points[0].at, "00");
    EXPECT_EQ(chart.points[23].at, "23");
    // The sales at 9:15 and 9:50 share hour 9. Hour 18 holds two soaps for 5,000, without the five
    // voided at 18:30.
    EXPECT_DOUBLE_EQ(chart.points[9].sales, 10500);
    EXPECT_DOUBLE_EQ(chart.points[9].gross, 9000);
    EXPECT_DOUBLE_EQ(chart.points[18].sales, 5000);
    EXPECT_DOUBLE_EQ(chart.points[18].gross, 2000);
    EXPECT_DOUBLE_EQ(chart.points[12].sales, 0);
    EXPECT_EQ(chart.untimed_sales, 0);
}

TEST_F(SalesChartTest, OlderSalesTakeTheirGoodsMomentOrHaveNoHour) {
    sell_at("2026-06-30T11:20:00", soap_, 1);
    sell_at("2026-06-30T12:00:00", cut_, 1);
    ex("UPDATE sales SET created_at = NULL");  // recorded before sales kept their moment
    SalesChart chart = sales_chart("2026-06-30", "2026-06-30");
    // The soap still lands at 11 through the moment kept with its goods. The haircut moved no
    // goods, so its 8,000 goes to untimed_sales and not to hour 12.
    EXPECT_DOUBLE_EQ(chart.points[11].sales, 2500);
    EXPECT_DOUBLE_EQ(chart.points[12].sales, 0);
    EXPECT_DOUBLE_EQ(chart.untimed_sales, 8000);
}

TEST_F(SalesChartTest, TextThatIsNotARangeOfDatesGivesOnlyDaysWithSales) {
    sell_at("2026-06-30T11:20:00", soap_, 1);
    EXPECT_TRUE(sales_chart("2026-07-01", "2026-06-01").points.empty());
    // These ends are months, not dates, so the days between cannot be filled in. As text,
    // "2026-06-30" sorts between them, which leaves that one day.
    SalesChart chart = sales_chart("2026-06", "2026-07");
    ASSERT_EQ(chart.points.size(), 1u);
    EXPECT_EQ(chart.points[0].at, "2026-06-30");
}

TEST_F(SalesChartTest, TheViewReadsReportChartAndHeadingTogether) {
    clock::FixedClock at("2026-06-30T20:00:00");
    // sell_at sets a clock of its own inside the outer one; the check on today needs the outer
    // moment to be back in force afterwards.
    sell_at("2026-06-30T11:20:00", soap_, 2);
    ex("UPDATE settings SET value='Salon / Barber' WHERE key='business_type'");
    BusinessReportView v = business_report_view("2026-06-01", "2026-06-30");
    EXPECT_EQ(v.start, "2026-06-01");
    EXPECT_EQ(v.end, "2026-06-30");
    EXPECT_DOUBLE_EQ(v.report.sales, 5000);
    EXPECT_EQ(v.chart.points.size(), 30u);
    EXPECT_EQ(v.heading.company_name, "My Business");
    EXPECT_EQ(v.heading.currency, "UGX");
    EXPECT_EQ(v.business_type, "Salon / Barber");
    EXPECT_EQ(v.today, "2026-06-30");
    // Both texts print when they were generated, so they can match only under the same fixed
    // clock.
    EXPECT_EQ(format_business_report(v.report, v.heading, "June"),
              business_report_text("2026-06-01", "2026-06-30", "June"));
}

}  // namespace
}  // namespace duvarin
