#pragma once
// Calendar dates as the store keeps them: "YYYY-MM-DD" text.
#include <optional>
#include <string_view>

namespace duvarin {

// Days since 1970-01-01 of a real date written exactly as "YYYY-MM-DD" (no blanks, no
// other separators, a day the month has); nothing for anything else.
std::optional<int> read_date(std::string_view text);

// Whole days from today to the date in the first ten characters of `text` (negative when
// it has passed); nothing when they are not a real date.
std::optional<int> days_until(std::string_view text);

}  // namespace duvarin
