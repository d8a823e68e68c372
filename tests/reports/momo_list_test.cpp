// The Mobile Money tab's read takes the dates as typed, blanks around them allowed.
#include "core/reports/momo_list.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class MomoListTest : public StoreTest {};

TEST_F(MomoListTest, TrimsTheDatesAndCarriesTheCurrency) {
    set_setting("currency", "KES");
    ex("INSERT INTO sales(sale_ref, sale_date, total, payment_method, momo_provider) "
       "VALUES('S1', '2026-06-01', 5000, 'Mobile Money', 'MTN')");
    MomoList m = momo_list(" 2026-06-01", "2026-06-01 ");
    EXPECT_EQ(m.currency, "KES");
    ASSERT_EQ(m.report.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(m.report.total, 5000);
}

}  // namespace
}  // namespace duvarin
