// The Sales Report's list: every sale of the range, voided ones marked, and takings that
// leave the voided ones out.
#include "core/reports/sales_list.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class SalesListTest : public StoreTest {
protected:
    // Seeds one sale on the day before June, three inside it with two of them on its first and
    // last day, and one on the day after, so a range that slips by a day at either end changes the
    // list.
    void SetUp() override {
        sale("S1", "2026-05-31", 1000);
        sale("S2", "2026-06-01", 20000, 0, "Ann", "Mobile Money");
        sale("S3", "2026-06-15", 5000, 1, "Ben");
        sale("S4", "2026-06-30", 1500.5, 0, nullptr);
        sale("S5", "2026-07-01", 7000);
    }
    // Takes the cashier as a Value so that S4 can pass nullptr and store NULL. The method comes
    // after the cashier here but before it in the INSERT, so the bound list follows the columns
    // and not the parameters.
    void sale(const char* ref, const char* day, double total, int voided = 0,
              Value served_by = "Joy", const char* method = "Cash") {
        ex("INSERT INTO sales(sale_ref, sale_date, customer_name, total, payment_method, "
           "served_by, voided) VALUES(?, ?, 'Walk-in', ?, ?, ?, ?)",
           {ref, day, total, method, served_by, voided});
    }
    static std::vector<std::string> refs(const SalesList& l) {
        std::vector<std::string> out;
        for (const SalesListRow& r : *l.rows) out.push_back(r.ref);
        return out;
    }
};

TEST_F(SalesListTest, BothEndsIncludedNewestFirstVoidedListedButNotTaken) {
    // The blanks and the tab around the dates must be trimmed, or the text would not match the
    // stored days.
    SalesList l = sales_list(" 2026-06-01 ", "2026-06-30\t");
    EXPECT_EQ(refs(l), (std::vector<std::string>{"S4", "S3", "S2"}));
    // 20000 + 1500.5 from S2 and S4; the 5000 of the voided S3 goes to voided_total instead.
    EXPECT_DOUBLE_EQ(l.total, 21500.5);
    EXPECT_EQ(l.voided_count, 1);
    EXPECT_DOUBLE_EQ(l.voided_total, 5000);
    EXPECT_EQ(l.currency, "UGX");

    // Index 1 is S3, by the order checked above.
    const SalesListRow& voided = (*l.rows)[1];
    EXPECT_TRUE(voided.voided);
    EXPECT_EQ(voided.served_by, "Ben");
    const SalesListRow& s2 = (*l.rows)[2];
    EXPECT_FALSE(s2.voided);
    EXPECT_EQ(s2.date, "2026-06-01");
    EXPECT_EQ(s2.customer, "Walk-in");
    EXPECT_EQ(s2.method, "Mobile Money");
    EXPECT_DOUBLE_EQ(s2.total, 20000);
    EXPECT_EQ((*l.rows)[0].served_by, "");  // missing
}

TEST_F(SalesListTest, RangesThatMatchNothing) {
    // Bad dates and swapped ends give an empty list with zero takings rather than an error, and
    // swapped ends are not put right.
    struct Case {
        const char* name;
        const char* from;
        const char* to;
    } cases[] = {{"not a date", "June", "July"},
                 {"ends swapped", "2026-06-30", "2026-06-01"},
                 {"empty", "", ""}};
    for (const Case& c : cases) {
        SalesList l = sales_list(c.from, c.to);
        EXPECT_TRUE(l.rows->empty()) << c.name;
        EXPECT_EQ(l.total, 0) << c.name;
        EXPECT_EQ(l.voided_count, 0) << c.name;
    }
}

TEST_F(SalesListTest, ExportRowsHavePlainTotalsAndMarkVoidedSales) {
    SalesList l = sales_list("2026-06-01", "2026-06-30");
    auto rows = sales_export_rows(l);
    // Stops the test on a wrong count, since the rows are indexed below.
    ASSERT_EQ(rows.size(), 3u);
    // The total is written as a bare number, without currency, thousands separator or padded
    // decimals, and a missing cashier becomes an empty cell.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"2026-06-30", "S4", "Walk-in", "1500.5", "Cash",
                                                 "", "", ""}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2026-06-15", "S3", "Walk-in", "5000", "Cash",
                                                 "Ben", "VOIDED", ""}));
    EXPECT_EQ(rows[2][3], "20000");
    // A row of another width than the header would put values under the wrong column.
    for (const auto& r : rows) EXPECT_EQ(r.size(), SALES_EXPORT_HEADER.size());
}

}  // namespace
}  // namespace duvarin
