// The Staff Performance tab's read takes the dates as typed, blanks around them allowed,
// and carries the currency; voided sales stay out.
#include "core/reports/staff_report.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

class StaffReportTest : public testing::StoreTest {};

TEST_F(StaffReportTest, TrimsTheDatesAndCarriesTheCurrency) {
    set_setting("currency", "KES");
    ex("INSERT INTO sales(staff, served_by, total, sale_date, voided) VALUES"
       "('Joy', 'amos', 5000, '2026-06-01', 0), ('Joy', 'amos', 9000, '2026-06-01', 1),"
       "('', 'amos', 2000, '2026-06-02', 0)");
    StaffReport r = staff_report(" 2026-06-01", "2026-06-01 ");
    EXPECT_EQ(r.currency, "KES");
    EXPECT_EQ(r.start, "2026-06-01");
    EXPECT_EQ(r.end, "2026-06-01");
    ASSERT_EQ(r.performance.rows.size(), 1u);
    EXPECT_EQ(r.performance.rows[0].person, "Joy");
    EXPECT_EQ(r.performance.rows[0].clients, 1);
    EXPECT_DOUBLE_EQ(r.performance.totals.revenue, 5000);
}

TEST_F(StaffReportTest, WithoutACurrencySettingShowsUgx) {
    ex("DELETE FROM settings WHERE key='currency'");
    StaffReport r = staff_report("2026-06-01", "2026-06-30");
    EXPECT_EQ(r.currency, "UGX");
    EXPECT_TRUE(r.performance.rows.empty());
    EXPECT_EQ(r.performance.totals.top, "-");
}

}  // namespace
}  // namespace duvarin
