/*
 * Checks how sales are credited to people, ranked and summed, and how the commission list is drawn
 * from the same sales. The fixture writes rows straight into the sales and sale_items tables, and
 * each test then reads them back through staff_performance or commission_report for a range of
 * days. A sale belongs to its staff name, else to its cashier, else to a shared row without a
 * name. The later tests add their own sales in 2027, away from the fixture's days, so the two sets
 * do not mix.
 */
#include "core/reports/staff_performance.h"

#include <gmock/gmock.h>

#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using ::testing::ElementsAre;

class StaffPerformanceTest : public testing::StoreTest {
  protected:
    // The cases are chosen to overlap: two people tie on sales, one quantity is a fraction, one
    // sale has no lines at all, and a voided and an earlier sale carry figures large enough to
    // show up if they were counted.
    void SetUp() override {
        // staff, served_by, total, commission, day, voided, line quantities
        sale("Grace", "amina", 50000, 5000, "2026-12-10", 0, {1, 2});  // a service and goods
        sale("", "amina", 20000, 0, "2026-12-11", 0, {4});
        sale(Value(), Value(), 1000, 0, "2026-12-11", 0, {});
        sale("Peter", "amina", 12000, 1200, "2026-12-12", 0, {1});
        sale("Peter", "", 8000, 800, "2026-12-12", 0, {0.5});
        sale("Grace", "amina", 99999, 9999, "2026-12-12", 1, {7});  // voided
        sale("Grace", "amina", 30000, 3000, "2026-11-30", 0, {1});  // before the range
        sale("", "", 500, 50, "2026-12-13", 0, {1});
    }
    // Staff and cashier are Values so that NULL can be stored as well as an empty string. Each
    // quantity becomes one line of the sale, and an empty list makes a sale without lines.
    void sale(const Value& staff, const Value& served_by, double total, double commission,
              const char* day, int voided, std::initializer_list<double> qtys) {
        // The insert returns the new sale's id, which ties the lines below to it.
        std::int64_t id =
            *ex("INSERT INTO sales(staff, served_by, total, commission, sale_date, "
                "voided) VALUES(?, ?, ?, ?, ?, ?)",
                {staff, served_by, total, commission, day, voided});
        for (double qty : qtys) ex("INSERT INTO sale_items(sale_id, qty) VALUES(?, ?)", {id, qty});
    }
};

// Peter and amina both sold 20000, so the tie is settled by clients, 2 against 1. The row without
// a cashier joins the NULL sale of 1000 and the empty one of 500, and the sale without lines still
// counts as a client.
TEST_F(StaffPerformanceTest, AttributesEachSaleToItsServiceOrCashierAndRanksBySales) {
    auto [rows, totals] = staff_performance("2026-12-01", "2026-12-31");
    EXPECT_THAT(rows,
                ElementsAre(StaffRow{"Grace", 1, 50000, 5000, 3},
                            StaffRow{"Peter", 2, 20000, 2000, 1.5},  // more clients first
                            StaffRow{"amina", 1, 20000, 0, 4},
                            StaffRow{"(no cashier)", 2, 1500, 50, 1, true}));
    EXPECT_EQ(totals.people, 4);
    EXPECT_EQ(totals.clients, 6);
    // 3 + 1.5 + 4 + 1, the quantities of the four rows; Grace's voided 7 is left out.
    EXPECT_EQ(totals.items, 9.5);
    EXPECT_EQ(totals.revenue, 91500);
    EXPECT_EQ(totals.commission, 7050);
    EXPECT_EQ(totals.top, "Grace");
}

// A single day serves as both ends. Grace's voided sale falls on that day too, yet gives her no
// row.
TEST_F(StaffPerformanceTest, RangeIsInclusiveAndAnEmptyOneGivesZeros) {
    auto [rows, totals] = staff_performance("2026-12-12", "2026-12-12");
    EXPECT_THAT(rows, ElementsAre(StaffRow{"Peter", 2, 20000, 2000, 1.5}));

    auto [none, zero] = staff_performance("2027-01-01", "2027-01-31");
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(zero.people, 0);
    EXPECT_EQ(zero.clients, 0);
    EXPECT_EQ(zero.revenue, 0);
    // With no rows there is nobody to name, so a dash stands in for the top person.
    EXPECT_EQ(zero.top, "-");
}

// The filter works on each sale and not on each person: the nameless row counts 1 client and 500,
// because its other sale, of 1000, earned no commission.
TEST_F(StaffPerformanceTest, CommissionReportLeavesOutSalesWithoutCommission) {
    auto [rows, total] = commission_report("2026-12-01", "2026-12-31");
    // amina sold only goods without commission.
    EXPECT_THAT(rows, ElementsAre(CommissionRow{"Grace", 1, 50000, 5000},
                                  CommissionRow{"Peter", 2, 20000, 2000},
                                  CommissionRow{"(no cashier)", 1, 500, 50, true}));
    EXPECT_EQ(total, 7050);
}

// Sales that name nobody (missing, empty or blank staff and cashier) share one row of their
// own, apart from every real name, a user called "-" included; voided sales are in no row.
TEST_F(StaffPerformanceTest, SalesWithoutACashierKeepARowApartFromEveryName) {
    // The first four sales reach the nameless row by different mixes of NULL, empty and blank: 700
    // + 200 + 50 + 10 = 960. The user called "-" gets 400 as staff and 30 as cashier, 430
    // together, while bob's sale stays his although "-" was the cashier.
    struct Case {
        Value staff, served_by;
        double total, commission;
        int voided;
    } sales[] = {
        {Value(), Value(), 700, 70, 0}, {"", "", 200, 20, 0},     {"  ", " ", 50, 5, 0},
        {" ", Value(), 10, 1, 0},       {"-", "", 400, 40, 0},    {"", "-", 30, 3, 0},
        {Value(), "amy", 1000, 100, 0}, {"bob", "-", 5000, 500, 0},
        {Value(), Value(), 9000, 900, 1}, {"-", "-", 9000, 900, 1},
    };
    for (const Case& c : sales)
        sale(c.staff, c.served_by, c.total, c.commission, "2027-02-01", c.voided, {});

    auto [rows, totals] = staff_performance("2027-02-01", "2027-02-01");
    EXPECT_THAT(rows, ElementsAre(StaffRow{"bob", 1, 5000, 500, 0},
                                  StaffRow{"amy", 1, 1000, 100, 0},
                                  StaffRow{"(no cashier)", 4, 960, 96, 0, true},
                                  StaffRow{"-", 2, 430, 43, 0}));
    EXPECT_EQ(totals.people, 4);
    EXPECT_EQ(totals.clients, 8);
    EXPECT_EQ(totals.revenue, 7390);

    auto [commissions, total] = commission_report("2027-02-01", "2027-02-01");
    EXPECT_THAT(commissions, ElementsAre(CommissionRow{"bob", 1, 5000, 500},
                                         CommissionRow{"amy", 1, 1000, 100},
                                         CommissionRow{"(no cashier)", 4, 960, 96, true},
                                         CommissionRow{"-", 2, 430, 43}));
    EXPECT_EQ(total, 739);
}

// The busiest person is named as the rows name them, the sales without a cashier included.
TEST_F(StaffPerformanceTest, TopIsTheRowWithoutACashierWhenItSoldMost) {
    // The nameless 70000 outsells the 100 of the user "-", so the label shows which of the two was
    // picked.
    sale(Value(), "  ", 70000, 0, "2027-03-01", 0, {});
    sale("-", Value(), 100, 0, "2027-03-01", 0, {});
    EXPECT_EQ(staff_performance("2027-03-01", "2027-03-01").totals.top, "(no cashier)");
}

}  // namespace
}  // namespace duvarin
