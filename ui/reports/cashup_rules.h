#pragma once
// What the Day / Cash-up tab says, without Qt: the Z report's label–value pairs, the two
// typed amounts of the cash-up and the line that reports it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/reports/day_close.h"

namespace duvarin::ui {

inline constexpr const char* CASHUP_NOT_NUMBERS = "Enter numbers for the float and count.";
inline constexpr const char* CASHUP_HINT =
    "Expected cash = opening float + cash sales \u2212 cash refunds.";

// The ten pairs in reading order, two to a line: "Transactions:" and the count, …,
// "Voids:" and "{n}  ({total})", "Refunds:" and "{n}  ({value})", "Cash refunded:".
std::vector<std::pair<std::string, std::string>> zreport_pairs(const ZReport& z,
                                                               const std::string& currency);

// The opening float and the counted cash; blank is 0. Nothing when either is not an
// amount of 0 or more: a drawer never holds less than nothing.
struct CashupEntries {
    double opening_float = 0;
    double counted = 0;
};
std::optional<CashupEntries> read_cashup_entries(std::string_view opening_float,
                                                 std::string_view counted);

// "Expected {e}   ·   Counted {c}   ·   Variance {v}", green when the variance is less
// than 1 away from 0, else red.
struct CashupLine {
    std::string text;
    const char* colour;
};
CashupLine cashup_line(const CashUpResult& r, const std::string& currency);

}  // namespace duvarin::ui
