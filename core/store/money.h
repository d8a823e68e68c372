#pragma once
// Amount formatting shared by every screen and report.
#include <string>

#include "core/store/value.h"

namespace duvarin {

inline constexpr const char* DEFAULT_CURRENCY = "UGX";

// Rounds to a whole number, an exact half going to the even neighbour.
double round_half_even(double x);
// Rounds to `places` decimals, an exact half going to the even neighbour.
double round_half_even(double x, int places);

// The amount rounded half-to-even to a whole number with "," between groups of three
// ("1,234,567", "-2,500"). Plain amounts on receipts use this.
std::string group_thousands(double x);

// "{currency} {amount}": the currency setting (UGX when absent), a blank, the grouped
// whole amount. Null or text that is not a number shows as 0.
std::string money(const Value& x);
// The same with a currency already read: screens that reformat on every key press.
std::string money_in(const std::string& currency, double x);

// Quantities in their general form: up to six significant digits, trailing zeros and a
// trailing decimal point dropped ("2", "2.5", "0.333333").
std::string qty_text(double x);

}  // namespace duvarin
