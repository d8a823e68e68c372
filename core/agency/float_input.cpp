/*
 * Turns typed amounts into doubles rounded to the cent; read_amount tests for blank before
 * parsing, so an empty field gives 0 while unreadable or infinite input throws.
 */
#include "core/agency/float_input.h"

#include <cmath>

#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/text.h"

namespace duvarin {

double to_cents(double x) {
    return round_half_even(x, 2);
}

double read_amount(const Value& v, const char* not_a_number) {
    if (v.is_null() || (v.is_text() && is_blank(v.text()))) return 0;
    auto n = v.as_number();
    if (!n || !std::isfinite(*n)) throw UserError(not_a_number);
    return to_cents(*n);
}

}  // namespace duvarin
