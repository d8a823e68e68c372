/*
 * These tests check how stored settings become usable values. A rate that cannot be read yields
 * its default together with a problem text, and an empty text setting falls back under one reader
 * but not under the other.
 */
#include "core/store/settings.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

TEST_F(StoreTest, RateSettingsFallBackVisiblyOnText) {
    EXPECT_EQ(vat_rate().value, 0.18);
    EXPECT_FALSE(vat_rate().problem);

    set_setting("vat_rate", "0.16");
    EXPECT_EQ(vat_rate().value, 0.16);

    // The stored text is not a plain number, so the value falls back to the default and the
    // problem must quote the text that was refused.
    set_setting("vat_rate", "18%");
    RateSetting r = vat_rate();
    EXPECT_EQ(r.value, DEFAULT_VAT_RATE);
    ASSERT_TRUE(r.problem);
    EXPECT_NE(r.problem->find("18%"), std::string::npos);

    // With the rows gone both rates still have values, and a missing row, unlike an unreadable
    // one, is not reported as a problem.
    ex("DELETE FROM settings WHERE key LIKE 'nssf_%'");
    EXPECT_EQ(nssf_employee_rate().value, 0.05);
    EXPECT_EQ(nssf_employer_rate().value, 0.1);
    EXPECT_FALSE(nssf_employer_rate().problem);
}

TEST_F(StoreTest, SettingOrTreatsEmptyAsAbsent) {
    set_setting("country", "");
    EXPECT_EQ(setting_or("country", "Uganda"), "Uganda");
    EXPECT_EQ(get_setting("country", "Uganda"), "");
    set_setting("country", "Kenya");
    EXPECT_EQ(setting_or("country", "Uganda"), "Kenya");
}

TEST(ReferenceLists, ScreensOfferThemInThisOrder) {
    EXPECT_STREQ(BUSINESS_TYPES.front(), "General Retail");
    EXPECT_STREQ(BUSINESS_TYPES.back(), "Other");
    EXPECT_STREQ(PAYMENT_METHODS[4], "Split");
    EXPECT_STREQ(ROLES[2], "Cashier");
    EXPECT_STREQ(UNITS.back(), "service");
}

}  // namespace
}  // namespace duvarin
