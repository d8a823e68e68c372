#pragma once
// Small text helpers shared by every folder: blanks and ASCII case.
#include <string>
#include <string_view>

namespace duvarin {

// The blanks trimmed from typed and stored text: ASCII whitespace as isspace knows it in
// the C locale (space, tab, line feed, vertical tab, form feed, carriage return).
inline constexpr std::string_view kBlanks = " \t\n\v\f\r";

// `s` without blanks at either end.
std::string trimmed(std::string_view s);
// True when `s` holds nothing but blanks (or nothing at all).
bool is_blank(std::string_view s);

// ASCII letters lower-cased; every other byte (UTF-8 included) kept as it is, whatever
// the process locale.
std::string lower_ascii(std::string_view s);
bool starts_with_nocase(std::string_view s, std::string_view prefix);

}  // namespace duvarin
