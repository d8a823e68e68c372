// The Day / Cash-up tab's one read: the Z report and the day's live sales to void.
#include "core/reports/day_view.h"

#include <gtest/gtest.h>

#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Puts sales straight into the table so that a test decides the day, the cashier and the void mark
// of each row, and hands back the ids that the list of voidable sales must show.
class DayViewTest : public StoreTest {
protected:
    std::int64_t sale(const char* day, double total, Value method, Value served_by, int voided = 0,
                      double discount = 0) {
        ex("INSERT INTO sales(sale_ref, sale_date, total, payment_method, served_by, voided, "
           "discount) VALUES(?,?,?,?,?,?,?)",
           {"S" + std::to_string(++n_), day, total, method, served_by, voided, discount});
        // Ids grow with each insert, so the highest one belongs to the row just written.
        return q1("SELECT MAX(id) AS id FROM sales")->integer("id");
    }
    // Makes S1, S2 and so on unique within one test; the voided and other-day sales use up numbers
    // too.
    int n_ = 0;
};

TEST_F(DayViewTest, ListsTheDaysLiveSalesNewestFirstAndCountsVoidsApart) {
    std::int64_t a = sale("2026-06-30", 1000, "Cash", "amy", 0, 100);
    std::int64_t b = sale("2026-06-30", 5000, "Card", nullptr);
    sale("2026-06-30", 700, "Cash", "amy", 1, 50);   // voided
    sale("2026-06-29", 9000, "Cash", "amy");           // another day
    std::int64_t c = sale("2026-06-30", 300, "Mobile Money", "");

    DayView v = load_day_view("2026-06-30");
    EXPECT_EQ(v.day, "2026-06-30");
    EXPECT_EQ(v.currency, "UGX");
    ASSERT_EQ(v.sales.size(), 3u);
    // The three share one day, so the order rests on which was entered later: the 300, then the
    // 5,000, then the 1,000.
    EXPECT_EQ(v.sales[0].id, c);
    EXPECT_EQ(v.sales[1].id, b);
    EXPECT_EQ(v.sales[2].id, a);
    EXPECT_EQ(v.sales[0].served_by, "(no cashier)");  // empty
    EXPECT_EQ(v.sales[1].served_by, "(no cashier)");  // missing
    EXPECT_EQ(v.sales[2].served_by, "amy");
    // The fields are checked on the middle row, second in both orders, which was the second sale
    // stored.
    EXPECT_EQ(v.sales[1].sale_ref, "S2");
    EXPECT_EQ(v.sales[1].payment_method, "Card");
    EXPECT_EQ(v.sales[1].total, 5000);

    // The voided sale is no revenue: counted apart, its discount left out.
    EXPECT_EQ(v.z.summary.count, 3);
    // 1,000 + 5,000 + 300. The voided 700 and the 9,000 of the day before are in neither this
    // figure nor the list.
    EXPECT_EQ(v.z.summary.total, 6300);
    EXPECT_EQ(v.z.summary.cash, 1000);
    EXPECT_EQ(v.z.discounts, 100);
    EXPECT_EQ(v.z.void_count, 1);
    EXPECT_EQ(v.z.void_total, 700);
    ASSERT_EQ(v.z.by_cashier.size(), 2u);
    // The missing and the empty cashier are one row here, 5,000 + 300, which ranks it above amy's
    // 1,000.
    EXPECT_EQ(v.z.by_cashier[0].cashier, "(no cashier)");
    EXPECT_EQ(v.z.by_cashier[0].total, 5300);
    EXPECT_EQ(v.z.by_cashier[1].total, 1000);
}

TEST_F(DayViewTest, AVoidedSaleLeavesTheListAndTheFigures) {
    // complete_sale dates a sale by the clock, so the clock must stand on the day that is read
    // back.
    clock::FixedClock at("2026-06-30T10:00:00");
    std::int64_t soap = add_product({.name = "Soap", .price = 2500, .stock = 5});
    complete_sale({line_for(soap, 2)}, {.served_by = "amy"});
    DayView before = load_day_view("2026-06-30");
    ASSERT_EQ(before.sales.size(), 1u);
    // Voids by the id taken from the view, the way the list is meant to be used.
    void_sale(before.sales[0].id, "wrong item", duvarin::testing::manager_approval("Boss"));

    // Read again, because the first view is a snapshot. The 2 x 2,500 now counts as a void of
    // 5,000 and the cashier's row is gone, not left at zero.
    DayView after = load_day_view("2026-06-30");
    EXPECT_TRUE(after.sales.empty());
    EXPECT_EQ(after.z.summary.count, 0);
    EXPECT_EQ(after.z.summary.total, 0);
    EXPECT_TRUE(after.z.by_cashier.empty());
    EXPECT_EQ(after.z.void_count, 1);
    EXPECT_EQ(after.z.void_total, 5000);
}

TEST_F(DayViewTest, TextThatIsNotADateMatchesNothing) {
    sale("2026-06-30", 1000, "Cash", "amy");
    // An empty day does not mean "all days", the same date written another way is not converted,
    // and "2026-06" does not match as the start of the stored date. The sale above is there so
    // that a loose match would show.
    for (const char* day : {"", "30/06/2026", "2026-06"}) {
        DayView v = load_day_view(day);
        EXPECT_TRUE(v.sales.empty()) << day;
        EXPECT_EQ(v.z.summary.count, 0) << day;
        EXPECT_EQ(v.z.summary.total, 0) << day;
    }
}

// The sales to void name their cashier as the Z report does: nobody reads "(no cashier)",
// a user called "-" keeps the name.
TEST_F(DayViewTest, SalesWithoutACashierAreLabelledApartFromEveryName) {
    struct Case {
        Value served_by;
        const char* shown;
    } cases[] = {
        {nullptr, "(no cashier)"}, {"", "(no cashier)"}, {"   ", "(no cashier)"},
        {"-", "-"},                {"amy", "amy"},
    };
    for (const Case& c : cases) sale("2026-07-02", 100, "Cash", c.served_by);
    sale("2026-07-02", 100, "Cash", nullptr, 1);  // voided: not listed

    DayView v = load_day_view("2026-07-02");
    // Must stop the test on a mismatch: the index below is unsigned and counts back from the
    // number of cases.
    ASSERT_EQ(v.sales.size(), std::size(cases));
    // The first case was stored first and so comes last: with five cases, case 0 is at index 4 and
    // case 4 at index 0.
    for (std::size_t i = 0; i < std::size(cases); ++i)  // newest first
        EXPECT_EQ(v.sales[std::size(cases) - 1 - i].served_by, cases[i].shown) << i;
}

}  // namespace
}  // namespace duvarin
