// Every report counts a return on the day it is made, never on its sale's day: yesterday's
// cash sale of three items, and today one of them brought back for cash and a credit sale
// partly brought back (written off, taken off the debt).
#include <gtest/gtest.h>

#include <optional>

#include "core/reports/balance_sheet.h"
#include "core/reports/dashboard_overview.h"
#include "core/reports/day_view.h"
#include "core/reports/period_report.h"
#include "core/reports/profit_loss.h"
#include "core/reports/sales_chart.h"
#include "core/reports/sales_list.h"
#include "core/reports/staff_report.h"
#include "core/sales/goods_sold.h"
#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/tax/tax_figures.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// The first sale falls on kYesterday; the credit sale and both returns fall on kToday.
constexpr const char* kYesterday = "2026-06-29";
constexpr const char* kToday = "2026-06-30";

// Builds the same two days for every test: a sale, its part return the next morning, a credit sale
// and its part return. The product fields are filled while the fixture is being constructed,
// before SetUp runs, so the base class must have the store ready by then.
class ReturnsInReportsTest : public StoreTest {
  protected:
    void SetUp() override {
        // The clock is moved before each step because sales and returns take their day and hour
        // from it. Running a step before its move would shift its figures to another day or hour.
        at("2026-06-29T10:00:00");
        cash_sale_ = complete_sale({line_for(sugar_, 1), line_for(soap_, 1), line_for(bread_, 1)},
                                   {.served_by = "amina"})
                         .ref;  // 8,000: sugar 4,000 (VAT 610.17), soap 2,500, bread 1,500
        at("2026-06-30T09:30:00");
        give_back(cash_sale_, "Soap", 1, true);  // 2,500 back in cash, soap on the shelf
        at("2026-06-30T11:00:00");
        credit_sale_ = complete_sale({line_for(sugar_, 2)}, {.customer_name = "Okello",
                                                             .method = "Credit / Account",
                                                             .served_by = "tom"})
                           .ref;  // 8,000 owed, VAT 1,220.34
        at("2026-06-30T15:00:00");
        give_back(credit_sale_, "Sugar 1kg", 1, false);  // 4,000 off the debt, written off
        // Leaves the clock on the evening of kToday, which the dashboard tests rely on for today's
        // and this month's tiles.
        at("2026-06-30T18:00:00");
    }

    // emplace destroys the clock in place before it builds the next, so two of them never overlap.
    void at(const char* moment) { clock_.emplace(moment); }

    // Looks up what can still be returned of the sale and asks for the line with the given product
    // name. The reference must exist, as the result is dereferenced unchecked, and an unknown
    // product name would leave the request without lines. Each product is on a sale once here, so
    // one line matches.
    ReturnResult give_back(const std::string& sale_ref, const std::string& product, double qty,
                           bool restock) {
        ReturnableSale s = *find_sale_for_return(sale_ref);
        ReturnRequest r;
        r.sale_id = s.sale_id;
        for (const ReturnableLine& l : s.lines)
            if (l.product_name == product) r.lines.push_back({l.sale_item_id, qty, restock});
        r.reason = restock ? "Changed mind" : "Damaged";
        r.refund_to = "Cash";
        // tom takes back every return, even of amina's sale, which lets the tests tell the person
        // who sold from the one who handled the return.
        r.served_by = "tom";
        return return_sale(r);
    }

    std::optional<clock::FixedClock> clock_;
    std::int64_t sugar_ =
        add_product({.name = "Sugar 1kg", .price = 4000, .stock = 10, .cost = 3000, .vat = true});
    std::int64_t soap_ = add_product({.name = "Soap", .price = 2500, .stock = 10, .cost = 1500});
    std::int64_t bread_ = add_product({.name = "Bread", .price = 1500, .stock = 10, .cost = 1000});
    std::string cash_sale_, credit_sale_;
};

// A row of a top list or a staff list: name, units or clients, revenue.
struct Figure {
    std::string name;
    double count;
    double amount;
    // Compares the doubles exactly, which works because the expected units and amounts are whole
    // numbers.
    bool operator==(const Figure&) const = default;
};
// Lets the test framework print a readable row when two lists differ.
std::ostream& operator<<(std::ostream& os, const Figure& f) {
    return os << f.name << " " << f.count << " " << f.amount;
}

// Both helpers keep the order of the source list, so a comparison checks the ranking as well as
// the figures.
std::vector<Figure> staff_of(const PeriodReport& r) {
    std::vector<Figure> out;
    for (const StaffFigure& s : r.staff) out.push_back({s.person, double(s.clients), s.revenue});
    return out;
}
// Takes the list and not a whole report, so that the dashboard's top products can be compared with
// it too.
std::vector<Figure> top_of(const std::vector<TopItem>& top) {
    std::vector<Figure> out;
    for (const TopItem& t : top) out.push_back({t.name, t.qty, t.revenue});
    return out;
}

TEST_F(ReturnsInReportsTest, EachDayCountsItsOwnSalesAndReturns) {
    // Today's returns are 2,500 for the soap and 4,000 for the sugar, 6,500 in all. Cost of goods
    // is 6,000 less 1,500 for the soap; the written-off sugar stays a cost. Gross is then 8,000 -
    // 6,500 - 4,500 = -3,000, and output VAT is 1,220.34 less the 610.17 on the sugar given back.
    struct Day {
        const char* day;
        double sales;
        int returns_n;
        double returns_s;
        double cogs;   // today: 6,000 of sugar sold less the soap back on the shelf
        double gross;  // sales - returns - cost of goods
        double output_vat;
        std::vector<Figure> top;    // name, units, revenue
        std::vector<Figure> staff;  // name, clients, revenue
    } days[] = {
        {kYesterday, 8000, 0, 0, 5500, 2500, 610.17,
         {{"Sugar 1kg", 1, 4000}, {"Soap", 1, 2500}, {"Bread", 1, 1500}},
         {{"amina", 1, 8000}}},
        // The soap came back in full: no longer a top product. The soap's return lowers
        // amina's takings, whose sale it was, not tom's who took it back.
        {kToday, 8000, 2, 6500, 4500, -3000, 610.17,
         {{"Sugar 1kg", 1, 4000}},
         {{"tom", 1, 4000}, {"amina", 0, -2500}}},
    };
    for (const Day& d : days) {
        SCOPED_TRACE(d.day);
        PeriodReport p = period_report(d.day, d.day);
        // A return is not a transaction: today has two of them and still counts one sale.
        EXPECT_EQ(p.tx, 1);
        EXPECT_DOUBLE_EQ(p.sales, d.sales);
        EXPECT_EQ(p.returns_n, d.returns_n);
        EXPECT_DOUBLE_EQ(p.returns_s, d.returns_s);
        EXPECT_DOUBLE_EQ(p.cogs, d.cogs);
        EXPECT_DOUBLE_EQ(goods_sold_cost(DayRange{d.day, d.day}), d.cogs);
        EXPECT_DOUBLE_EQ(p.gross, d.gross);
        EXPECT_DOUBLE_EQ(p.net, d.gross);  // no expenses
        EXPECT_EQ(top_of(p.top), d.top);
        EXPECT_EQ(staff_of(p), d.staff);

        TaxFigures t = tax_figures(d.day, d.day);
        // The period report keeps sales and returns apart, while the tax figures give sales
        // already net of returns: 8,000 - 6,500 = 1,500 today.
        EXPECT_DOUBLE_EQ(t.sales, d.sales - d.returns_s);
        // The expected VAT is written to two decimals, hence the tolerance of just over half a
        // cent.
        EXPECT_NEAR(t.output_vat, d.output_vat, 0.006);
        EXPECT_DOUBLE_EQ(t.gross, d.gross);
    }

    // The chart's days are the days' net sales and gross profit.
    SalesChart chart = sales_chart(kYesterday, kToday);
    ASSERT_EQ(chart.points.size(), 2u);
    EXPECT_DOUBLE_EQ(chart.points[0].sales, 8000);
    EXPECT_DOUBLE_EQ(chart.points[0].gross, 2500);
    EXPECT_DOUBLE_EQ(chart.points[1].sales, 1500);
    EXPECT_DOUBLE_EQ(chart.points[1].gross, -3000);
    // Over both days 16,000 of sales less 6,500 of returns leaves 9,500, and the daily gross
    // profits of 2,500 and -3,000 add up to -500.
    PeriodReport both = period_report(kYesterday, kToday);
    EXPECT_DOUBLE_EQ(both.net_sales(), 9500);
    EXPECT_DOUBLE_EQ(both.gross, -500);
}

TEST_F(ReturnsInReportsTest, TodaysHoursShowEachReturnWhenItWasMade) {
    SalesChart chart = sales_chart(kToday, kToday);
    ASSERT_TRUE(chart.hourly);
    struct Hour {
        // The hour is also the index of its point in the chart. At 9 the soap takes 2,500 off
        // sales but brings 1,500 of cost back, so gross falls by 1,000. At 15 the sugar is written
        // off, no cost comes back, and gross falls by the full 4,000. Hour 12 stands for one where
        // nothing happened.
        int at;
        double sales, gross;
    } hours[] = {{9, -2500, -1000}, {11, 8000, 2000}, {15, -4000, -4000}, {12, 0, 0}};
    for (const Hour& h : hours) {
        SCOPED_TRACE(h.at);
        EXPECT_DOUBLE_EQ(chart.points.at(h.at).sales, h.sales);
        EXPECT_DOUBLE_EQ(chart.points.at(h.at).gross, h.gross);
    }
}

TEST_F(ReturnsInReportsTest, TheReportTextShowsReturnsBesideVoidsOnlyOnTheirDay) {
    const std::string today = business_report_text(kToday, kToday);
    // The credit sale is in the 8,000 but in none of the three method lines, and the 2,500 handed
    // back does not make the cash line negative. The top product shows units and revenue after the
    // return: one sugar of the two sold.
    EXPECT_NE(today.find("Sales: UGX 8,000  (1 sales)\n"
                         "  Cash: UGX 0\n"
                         "  Mobile Money: UGX 0\n"
                         "  Card / Bank: UGX 0\n"
                         "Discounts given: UGX 0\n"
                         "Returns: 2 (UGX 6,500)\n"
                         "Net sales: UGX 1,500\n"
                         "\n"
                         "Cost of goods: UGX 4,500\n"
                         "Expenses: UGX 0\n"
                         "*Gross profit: UGX -3,000*\n"
                         "*Net profit: UGX -3,000*\n"
                         "\n"
                         "*Top products:*\n"
                         "• Sugar 1kg — UGX 4,000 (1)\n"),
              std::string::npos)
        << today;
    const std::string yesterday = business_report_text(kYesterday, kYesterday);
    EXPECT_EQ(yesterday.find("Returns:"), std::string::npos) << yesterday;
    EXPECT_NE(yesterday.find("*Gross profit: UGX 2,500*"), std::string::npos) << yesterday;
}

TEST_F(ReturnsInReportsTest, TheDayCloseCountsRefundsAndTheDrawerLosesTheCashGivenBack) {
    ZReport z = zreport(kToday);
    EXPECT_EQ(z.summary.count, 1);
    EXPECT_DOUBLE_EQ(z.summary.total, 8000);
    EXPECT_EQ(z.refund_count, 2);
    EXPECT_DOUBLE_EQ(z.refund_total, 6500);
    EXPECT_DOUBLE_EQ(z.cash_refunds, 2500);  // the credit sale's return only lowered its debt
    EXPECT_NE(zreport_text(kToday, z).find("Voids: 0 (UGX 0)\nRefunds: 2 (UGX 6,500), cash back "
                                           "UGX 2,500\n"),
              std::string::npos)
        << zreport_text(kToday, z);
    // Unlike the business report, the day close prints its refunds line even when there were none.
    EXPECT_NE(zreport_text(kYesterday, zreport(kYesterday))
                  .find("Refunds: 0 (UGX 0), cash back UGX 0\n"),
              std::string::npos);

    struct Count {
        const char* day;
        // With a float of 10,000, yesterday expects 10,000 + 8,000 = 18,000 and today 10,000 + 0 -
        // 2,500 = 7,500. The counted amounts match these, so the variance must be zero.
        double counted, refunds, expected;
    } counts[] = {{kYesterday, 18000, 0, 18000}, {kToday, 7500, 2500, 7500}};
    for (const Count& c : counts) {
        SCOPED_TRACE(c.day);
        CashUpResult r = record_cashup(c.day, "Mary", 10000, c.counted);
        EXPECT_DOUBLE_EQ(r.cash_refunds, c.refunds);
        EXPECT_DOUBLE_EQ(r.expected, c.expected);  // float + cash sales - cash refunds
        EXPECT_DOUBLE_EQ(r.variance, 0);
        // The stored row is read back as well, since the returned result alone would not show what
        // was saved.
        auto row = q1("SELECT cash_refunds, expected_cash FROM cash_ups WHERE business_date=?",
                      {c.day});
        EXPECT_DOUBLE_EQ(row->real("cash_refunds"), c.refunds);
        EXPECT_DOUBLE_EQ(row->real("expected_cash"), c.expected);
    }

    // Both sales have goods back: neither may be voided any more.
    EXPECT_TRUE(load_day_view(kToday).sales.empty());
    EXPECT_TRUE(load_day_view(kYesterday).sales.empty());
    // The list of sales is empty, yet the day's figures in the same view still hold both refunds.
    EXPECT_EQ(load_day_view(kToday).z.refund_count, 2);
}

TEST_F(ReturnsInReportsTest, WholeHistoryFiguresAreNetOfReturns) {
    ProfitLoss pl = profit_loss();
    EXPECT_DOUBLE_EQ(pl.revenue, 9500);  // 16,000 sold less 6,500 back
    EXPECT_DOUBLE_EQ(pl.cogs, 10000);    // 11,500 out less the 1,500 soap back on the shelf
    EXPECT_DOUBLE_EQ(pl.gross, -500);
    // Profit and loss and the balance sheet must treat returns alike, or the earnings would not
    // match the net profit.
    EXPECT_DOUBLE_EQ(balance_sheet().earnings, pl.net);
    EXPECT_DOUBLE_EQ(tax_figures().sales, 9500);
    EXPECT_DOUBLE_EQ(annual_turnover(), 9500);

    DashboardOverview o = dashboard_overview();
    // Stops the test before the indexing below if there are fewer tiles. Only the first three
    // depend on the returns and are compared.
    ASSERT_EQ(o.tiles.size(), 5u);
    EXPECT_EQ(o.tiles[0].value, "UGX 1,500");  // today's sales
    EXPECT_EQ(o.tiles[1].value, "UGX 9,500");  // this month
    EXPECT_EQ(o.tiles[2].value, "UGX 9,500");  // all time
    // Three sugars sold less one returned leaves two for 8,000. The only soap sold came back, so
    // soap drops out.
    EXPECT_EQ(top_of(o.top), (std::vector<Figure>{{"Sugar 1kg", 2, 8000}, {"Bread", 1, 1500}}));
}

TEST_F(ReturnsInReportsTest, StaffPerformanceLowersTheSalesPersonOnTheReturnsDay) {
    struct Row {
        std::string person;
        std::int64_t clients;
        // items is net of returned units: tom sold two sugars and one came back, while amina sold
        // nothing today and has one soap back, hence -1 item with no client.
        double revenue, items;
    };
    struct Day {
        const char* day;
        std::vector<Row> rows;
    } days[] = {{kYesterday, {{"amina", 1, 8000, 3}}},
                {kToday, {{"tom", 1, 4000, 1}, {"amina", 0, -2500, -1}}}};
    for (const Day& d : days) {
        SCOPED_TRACE(d.day);
        StaffPerformance p = staff_report(d.day, d.day).performance;
        ASSERT_EQ(p.rows.size(), d.rows.size());
        for (std::size_t i = 0; i < d.rows.size(); ++i) {
            EXPECT_EQ(p.rows[i].person, d.rows[i].person);
            EXPECT_EQ(p.rows[i].clients, d.rows[i].clients);
            EXPECT_DOUBLE_EQ(p.rows[i].revenue, d.rows[i].revenue);
            EXPECT_DOUBLE_EQ(p.rows[i].items, d.rows[i].items);
        }
    }
}

TEST_F(ReturnsInReportsTest, TheSalesListShowsReturnsAsRowsOfTheirOwn) {
    SalesList both = sales_list(kYesterday, kToday);
    std::vector<std::string> refs;
    for (const SalesListRow& r : *both.rows) refs.push_back(r.ref);
    // Newest first, with returns placed by their own moment and not next to their sale. Their
    // references carry the day and a number that counts up within it.
    EXPECT_EQ(refs, (std::vector<std::string>{"R20260630-002", credit_sale_, "R20260630-001",
                                              cash_sale_}));
    EXPECT_DOUBLE_EQ(both.total, 9500);
    EXPECT_EQ(both.returns_count, 2);
    // The total of returns is positive, although each return row is negative and the list total is
    // already net of it.
    EXPECT_DOUBLE_EQ(both.returns_total, 6500);
    EXPECT_EQ(both.voided_count, 0);

    const SalesListRow& soap_back = (*both.rows)[2];
    EXPECT_TRUE(soap_back.is_return);
    EXPECT_FALSE(soap_back.voided);
    EXPECT_EQ(soap_back.return_of, cash_sale_);
    EXPECT_FALSE((*both.rows)[3].is_return);
    // The row names tom, who took the soap back, while the staff figures put the same return on
    // amina. The last column leads to the original sale.
    EXPECT_EQ(sales_export_rows(both)[2],
              (std::vector<std::string>{kToday, "R20260630-001", "Walk-in", "-2500", "Cash", "tom",
                                        "", cash_sale_}));

    SalesList yesterday = sales_list(kYesterday, kYesterday);
    EXPECT_EQ(yesterday.rows->size(), 1u);
    EXPECT_DOUBLE_EQ(yesterday.total, 8000);
    EXPECT_EQ(yesterday.returns_count, 0);
    EXPECT_DOUBLE_EQ(sales_list(kToday, kToday).total, 1500);

    // The dashboard's recent list must show the same events in the same order, with returns marked
    // and negative.
    std::vector<std::string> recent;
    for (const RecentSale& s : dashboard_overview().recent)
        recent.push_back(s.ref + (s.is_return ? " returned " : " ") + std::to_string(int(s.total)));
    EXPECT_EQ(recent, (std::vector<std::string>{"R20260630-002 returned -4000",
                                                credit_sale_ + " 8000",
                                                "R20260630-001 returned -2500",
                                                cash_sale_ + " 8000"}));
}

// Goods back on the shelf on a day with no sales: the cost of goods goes below zero and the
// day's gross profit is what the return lost over what the goods cost.
TEST_F(ReturnsInReportsTest, ADayOfReturnsAloneHasANegativeCostOfGoods) {
    // Two days after the sale the sugar goes back on the shelf: revenue falls by 4,000 and cost by
    // 3,000, so gross is -4,000 + 3,000 = -1,000. The clock must move first, or the return would
    // land on kToday.
    at("2026-07-01T10:00:00");
    give_back(cash_sale_, "Sugar 1kg", 1, true);
    EXPECT_DOUBLE_EQ(goods_sold_cost(DayRange{"2026-07-01", "2026-07-01"}), -3000);
    PeriodReport p = period_report("2026-07-01", "2026-07-01");
    EXPECT_EQ(p.tx, 0);
    EXPECT_DOUBLE_EQ(p.returns_s, 4000);
    EXPECT_DOUBLE_EQ(p.gross, -1000);
    EXPECT_DOUBLE_EQ(tax_figures("2026-07-01", "2026-07-01").output_vat, -610.17);
    // A product whose units are below zero for the period is not listed as a top product.
    EXPECT_TRUE(p.top.empty());
    // The days before keep their figures.
    EXPECT_DOUBLE_EQ(period_report(kYesterday, kYesterday).gross, 2500);
    EXPECT_DOUBLE_EQ(period_report(kToday, kToday).gross, -3000);
}

}  // namespace
}  // namespace duvarin
