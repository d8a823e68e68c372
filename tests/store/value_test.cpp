/*
 * These tests cover the value type that carries database cells, its conversions to and from text,
 * and rows read by column name. A read of another kind converts where it can and otherwise gives
 * the caller's fallback.
 */
#include "core/store/value.h"

#include <gtest/gtest.h>

#include <limits>

namespace duvarin {
namespace {

TEST(RealToText, ShortestFormThatReadsBack) {
    const std::pair<double, const char*> cases[] = {
        {0.18, "0.18"}, {0.1, "0.1"},     {0.0, "0.0"},   {0.0765, "0.0765"},
        {1.0, "1.0"},   {-2.5, "-2.5"},   {1e-7, "1e-07"}, {1234567.0, "1234567.0"},
    };
    // Whole reals keep their ".0", so 1.0 does not turn into text that looks like an integer.
    for (auto [v, text] : cases) EXPECT_EQ(real_to_text(v), text) << v;
}

TEST(ParseNumber, AcceptsOnlyWholeNumbers) {
    EXPECT_EQ(parse_number(" 12 "), 12.0);
    EXPECT_EQ(parse_number("-0.5"), -0.5);
    EXPECT_EQ(parse_number("+3"), 3.0);
    EXPECT_EQ(parse_number("1e3"), 1000.0);
    // The whole text must be a finite number: "12abc" has a valid start only, and "1e999" is
    // beyond the range of a double.
    for (const char* bad : {"", "  ", "abc", "12abc", "1,000", "inf", "nan", "1e999"})
        EXPECT_FALSE(parse_number(bad).has_value()) << bad;
}

TEST(Value, KeepsItsKindAndReadsWithFallbacks) {
    EXPECT_TRUE(Value().is_null());
    EXPECT_TRUE(Value(3).is_int());
    EXPECT_TRUE(Value(3.0).is_real());
    EXPECT_TRUE(Value("3").is_text());
    EXPECT_EQ(Value().text("none"), "none");
    EXPECT_EQ(Value(7).text(), "7");
    EXPECT_EQ(Value(0.5).text(), "0.5");
    EXPECT_EQ(Value("2.5").real(), 2.5);
    EXPECT_EQ(Value("abc").real(-1), -1);
    EXPECT_EQ(Value().integer(9), 9);
    // Reading a real as an integer drops the fraction instead of rounding, so 2.9 gives 2.
    EXPECT_EQ(Value(2.9).integer(), 2);
    EXPECT_EQ(Value(std::optional<int>{}).is_null(), true);
    EXPECT_EQ(Value(std::optional<int>{4}).integer(), 4);
}

TEST(Row, ReadsByColumnNameAndMissingColumnsAreNull) {
    auto cols = std::make_shared<std::vector<std::string>>(
        std::vector<std::string>{"name", "total", "note"});
    Row r(cols, {Value("Sugar"), Value(2500.0), Value()});
    EXPECT_EQ(r.text("name"), "Sugar");
    EXPECT_EQ(r.real("total"), 2500.0);
    EXPECT_EQ(r.text("note", "-"), "-");
    // A column that does not exist reads as null instead of throwing, so a misspelt name shows up
    // only through has().
    EXPECT_TRUE(r.is_null("absent"));
    EXPECT_EQ(r.integer("absent", 5), 5);
    EXPECT_FALSE(r.has("absent"));
}

}  // namespace
}  // namespace duvarin
