/*
 * Checks the reader that turns typed text into a number or into nothing. One table of cases drives
 * read_number(), then parse_number(), then read_number() again under a locale with a decimal
 * comma, so a new row is checked in all three. require_number() is checked apart, as it turns a
 * refusal into a UserError that names the field.
 */
#include "core/store/number_text.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/store/errors.h"

namespace duvarin {
namespace {

// One text and what read_number() must give for it. nullopt means that the whole text is refused:
// "12abc" is not read as 12.
struct Case {
    const char* text;
    std::optional<double> expected;
};

const Case kCases[] = {
    // commas between groups of three digits of the whole part
    {"1,234,567.5", 1234567.5},
    {"1,000", 1000.0},
    {"12,345", 12345.0},
    {"-1,000.25", -1000.25},
    {"1,00", std::nullopt},
    {"1,2", std::nullopt},
    {"1234,567", std::nullopt},
    {",100", std::nullopt},
    {"1,,000", std::nullopt},
    {"1,000,", std::nullopt},
    {"1.000,5", std::nullopt},
    {"0.5,000", std::nullopt},
    // blanks around, never inside
    {"  42\t", 42.0},
    {"\r\n7\n", 7.0},
    {"1 000", std::nullopt},
    {"- 5", std::nullopt},
    // signs
    {"+3", 3.0},
    {"-0.5", -0.5},
    {"+-5", std::nullopt},
    {"--5", std::nullopt},
    {"5-", std::nullopt},
    // decimal point and exponent
    {".5", 0.5},
    {"5.", 5.0},
    {"1e3", 1000.0},
    {"2.5E-2", 0.025},
    {"1e+2", 100.0},
    {"1e", std::nullopt},
    {"1e+", std::nullopt},
    {"e3", std::nullopt},
    {".", std::nullopt},
    {"1e999", std::nullopt},
    // neither infinities, nor not-a-number, nor hexadecimal
    {"inf", std::nullopt},
    {"-infinity", std::nullopt},
    {"nan", std::nullopt},
    {"NaN", std::nullopt},
    {"0x10", std::nullopt},
    {"0x1p3", std::nullopt},
    // nothing at all
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"abc", std::nullopt},
    {"12abc", std::nullopt},
    {"1,5 kg", std::nullopt},
};

void expect_cases() {
    for (const Case& c : kCases) EXPECT_EQ(read_number(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ReadNumber, ReadsWhatPeopleType) {
    expect_cases();
}

TEST(ParseNumber, IsTheSameReaderWithoutThousandsCommas) {
    for (const Case& c : kCases) {
        std::string text = c.text;
        // The table holds read_number()'s answers, so a row with a comma needs its own
        // expectation: "1,000" is 1000 there and nothing here.
        if (text.find(',') != std::string::npos)
            EXPECT_EQ(parse_number(text), std::nullopt) << text;
        else
            EXPECT_EQ(parse_number(text), c.expected) << text;
    }
}

TEST(RequireNumber, NamesTheFieldWhenTheTextIsNotANumber) {
    EXPECT_EQ(require_number(" 2,500 ", "Amount"), 2500.0);
    for (const char* bad : {"", "abc", "nan"}) {
        try {
            require_number(bad, "The amount");
            // Reached only when nothing was thrown, which would otherwise pass in silence.
            ADD_FAILURE() << bad;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "The amount must be a number.");
        }
    }
}

// A locale whose decimal point is a comma: one of the system's, or one compiled here
// from the system's locale sources when none is installed.
bool use_comma_decimal_locale(const std::filesystem::path& scratch) {
    // setlocale() returns null and changes nothing for a name that is not installed, so the first
    // one that works is already in force on return.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) return true;
    std::filesystem::create_directories(scratch);
    // A failing command, for example where localedef is missing, only means that no such locale
    // can be had, so its messages are dropped.
    std::string cmd = "localedef -i de_DE -f UTF-8 '" + (scratch / "de_DE.UTF-8").string() +
                      "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return false;
    ::setenv("LOCPATH", scratch.c_str(), 1);
    // glibc looks for locales in the folder named by LOCPATH, so the variable has to be set before
    // this call.
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(ReadNumber, IgnoresTheProcessLocale) {
    // The process id keeps test runs at the same time out of each other's folder.
    auto scratch = std::filesystem::temp_directory_path() /
                   ("duvarin-locale-" + std::to_string(::getpid()));
    bool set = use_comma_decimal_locale(scratch);
    if (set) {
        // Shows that the comma locale is really in force, without which the second run of the
        // table would prove nothing new.
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
        expect_cases();
        EXPECT_EQ(read_number("1,5"), std::nullopt);  // never a decimal comma
        // The locale belongs to the whole process, so it is put back for the tests that follow.
        std::setlocale(LC_ALL, "C");
    }
    ::unsetenv("LOCPATH");
    std::filesystem::remove_all(scratch);
    // GTEST_SKIP() leaves the test at once, so it comes after the clean-up.
    if (!set) GTEST_SKIP() << "no locale with a decimal comma can be set here";
}

}  // namespace
}  // namespace duvarin
