#pragma once
// Reading the amounts the agent typed.
#include "core/store/value.h"

namespace duvarin {

// Balances are kept to the cent, so sums of amounts land exactly on 0 when they should.
double to_cents(double x);

// An amount read as typed ("1,500", see read_number): null or blank text counts as 0;
// anything else that is not a finite number fails with `not_a_number` as the user's
// sentence.
double read_amount(const Value& v, const char* not_a_number);

}  // namespace duvarin
