// The Agency Report tab's read takes the dates as typed, blanks around them allowed, and
// carries the currency and the days it read.
#include "core/agency/agency_report_view.h"

#include "core/agency/float_txns.h"
#include "tests/agency/float_fixture.h"

namespace duvarin {
namespace {

using testing::FloatTest;

class AgencyReportViewTest : public FloatTest {};

TEST_F(AgencyReportViewTest, TrimsTheDatesAndCarriesTheCurrency) {
    set_setting("currency", "KES");
    auto mtn = line("MTN Float", 500000);
    drawer(300000);
    clock::set_fixed("2026-12-14T17:30:00");
    record_float_txn(mtn, "Customer withdrawal (cash out)", 5000, 125);
    clock::set_fixed("2026-12-15T09:12:00");
    record_float_txn(mtn, "Customer deposit (cash in)", 50000, 325, "0772");
    AgencyReportView v = agency_report_view(" 2026-12-15 ", "2026-12-15\t");
    EXPECT_EQ(v.currency, "KES");
    EXPECT_EQ(v.start, "2026-12-15");
    EXPECT_EQ(v.end, "2026-12-15");
    EXPECT_EQ(v.report.count, 1);
    EXPECT_DOUBLE_EQ(v.report.deposits, 50000);
    ASSERT_EQ(v.report.txns.size(), 1u);
    EXPECT_EQ(v.report.txns[0].text("ref"), "0772");
}

}  // namespace
}  // namespace duvarin
