#pragma once
// Day references: "S20261218-001" for sales, "R20261218-001" for returns. The number starts
// again at 001 each local day, has at least three digits and goes on past 999 ("-1000").
#include <string>

namespace duvarin {

enum class DayRefKind { Sale, Return };

// Takes the next reference of today for `kind`: one keyed look-up and write, whatever the
// day's count. Must run inside the caller's transaction, so a sale that fails gives its
// number back and two tills never get the same one.
std::string take_day_ref(DayRefKind kind);

// Orders references as they were given ("S20261218-999" before "S20261218-1000"): the number
// after the last "-" is zero-padded to a fixed width, anything after it kept ("… (voided)").
// Texts without such a number come back as they are.
std::string day_ref_sort_key(const std::string& ref);

}  // namespace duvarin
