#pragma once
// Reading what the agent typed: amounts and names.
#include <string>
#include <string_view>

#include "store/value.h"

namespace duvarin {

std::string trimmed(std::string_view s);
std::string lower_ascii(std::string_view s);
bool starts_with_nocase(std::string_view s, std::string_view prefix);

// Balances are kept to the cent, so sums of amounts land exactly on 0 when they should.
double to_cents(double x);

// An amount read as a number: null or blank text counts as 0; anything else that is not a
// finite number fails with `not_a_number` as the user's sentence.
double read_amount(const Value& v, const char* not_a_number);

}  // namespace duvarin
