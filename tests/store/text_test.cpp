/*
 * These tests pin text helpers that work on ASCII bytes only, so the bytes of a longer UTF-8
 * character pass through unchanged.
 */
#include "core/store/text.h"

#include <gtest/gtest.h>

namespace duvarin {
namespace {

TEST(Trimmed, DropsEveryAsciiBlankAtEitherEndOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"  Sugar 1kg \t", "Sugar 1kg"}, {"\r\nTea\n", "Tea"},  {"\v\fPIN\f", "PIN"},
        {"", ""},                        {" \t\r\n\v\f", ""},   {"a  b", "a  b"},
        {"\xC2\xA0x", "\xC2\xA0x"},  // a UTF-8 no-break space is text, not a blank
    };
    for (auto [in, out] : cases) EXPECT_EQ(trimmed(in), out) << '"' << in << '"';
    EXPECT_TRUE(is_blank(" \t\r\n"));
    EXPECT_TRUE(is_blank(""));
    EXPECT_FALSE(is_blank(" x "));
}

TEST(LowerAscii, LowersOnlyAsciiLetters) {
    EXPECT_EQ(lower_ascii("Amoxil 500MG"), "amoxil 500mg");
    // Only the T in the middle is an ASCII letter; lowering single bytes of the accented letters
    // would break their UTF-8.
    EXPECT_EQ(lower_ascii("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");  // "ÉTÉ": bytes kept
    EXPECT_TRUE(starts_with_nocase("MTN Deposit", "mtn dep"));
    EXPECT_TRUE(starts_with_nocase("HTTPS://x", "https://"));
    // The text is shorter than the prefix, so it cannot match even though all of it agrees.
    EXPECT_FALSE(starts_with_nocase("MT", "mtn"));
    EXPECT_FALSE(starts_with_nocase("Airtel", "mtn"));
}

}  // namespace
}  // namespace duvarin
