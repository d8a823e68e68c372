#pragma once
// Numbers read from text: what people type on a screen or the command line, and what
// the tills send each other as text.
#include <optional>
#include <string>
#include <string_view>

namespace duvarin {

// A finite decimal number written across the whole of `text`: blanks around it, an
// optional sign, commas between groups of three digits of the whole part
// ("1,234,567.5"), a decimal point and an exponent. The process locale plays no part
// (a comma is never a decimal point); "inf", "nan", hexadecimal and empty text give
// nothing.
std::optional<double> read_number(std::string_view text);

// An amount a person typed where money or a count belongs: blank text is nothing typed;
// the screens word their own refusals for the other two cases.
struct TypedAmount {
    enum Kind { Blank, Amount, NotANumber, Negative } kind = Blank;
    double value = 0;  // for Amount: 0 or more
};
TypedAmount read_typed_amount(std::string_view text);

// read_number, or a UserError "<field> must be a number." for anything else.
double require_number(std::string_view text, std::string_view field);

// The same reader for text a program wrote (stored settings, ids): thousands commas
// there mean the text is not what it should be, so they are refused.
std::optional<double> parse_number(std::string_view text);

}  // namespace duvarin
