/*
 * Checks how amounts and quantities become text and how halves are rounded. money() puts the
 * currency setting in front, so its tests need the seeded store behind StoreTest, while
 * round_half_even() and qty_text() are tested without one.
 */
#include "core/store/money.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

TEST_F(StoreTest, MoneyRoundsHalfToEvenAndGroupsThousands) {
    // Text that reads as a number counts as one; null and other text count as 0. Rounding comes
    // before grouping, so 999.5 becomes 1000 and then 1,000, and -0.4 loses its sign with its
    // fraction.
    const std::pair<Value, const char*> cases[] = {
        {Value(1234567.4), "UGX 1,234,567"}, {Value(-2500), "UGX -2,500"},
        {Value("12"), "UGX 12"},             {Value(), "UGX 0"},
        {Value("abc"), "UGX 0"},             {Value(0.5), "UGX 0"},
        {Value(1.5), "UGX 2"},               {Value(2.5), "UGX 2"},
        {Value(3.5), "UGX 4"},               {Value(-0.4), "UGX 0"},
        {Value(999.5), "UGX 1,000"},         {Value(100), "UGX 100"},
        {Value(1000), "UGX 1,000"},          {Value(-1234567.5), "UGX -1,234,568"},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(money(x), text) << x.text("null");
}

TEST_F(StoreTest, MoneyUsesTheCurrencySetting) {
    set_setting("currency", "KES");
    EXPECT_EQ(money(5), "KES 5");
    // A missing row, unlike the KES one, makes money() fall back to UGX.
    ex("DELETE FROM settings WHERE key='currency'");
    EXPECT_EQ(money(5), "UGX 5");
}

TEST(RoundHalfEven, DecimalPlacesRoundTheExactValue) {
    // 0.125 and 0.375 are exact in binary and so true ties, which go to the even digits 2 and 8.
    const std::tuple<double, int, double> cases[] = {
        {0.125, 2, 0.12},  {0.375, 2, 0.38}, {2.675, 2, 2.67},  // 2.675 is just below half
        {-0.125, 2, -0.12}, {2.5, 0, 2.0},   {7.45, 1, 7.5},    // 7.45 is just above half
        {-0.001, 2, 0.0},
    };
    for (auto [x, places, want] : cases) EXPECT_EQ(round_half_even(x, places), want) << x;
}

TEST(QtyText, SixSignificantDigitsWithoutTrailingZeros) {
    EXPECT_EQ(qty_text(2), "2");
    EXPECT_EQ(qty_text(2.5), "2.5");
    EXPECT_EQ(qty_text(1.0 / 3), "0.333333");
    EXPECT_EQ(qty_text(-0.0), "0");
}

}  // namespace
}  // namespace duvarin
