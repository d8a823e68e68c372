#pragma once
// The Taxes tab's rules without Qt: the period buttons, the note line under the list and
// the questions asked before the tax list is refreshed or replaced.
#include <string>

namespace duvarin::ui {

enum class TaxPeriodButton { ThisMonth, ThisQuarter, ThisYear, AllTime };

// Either side empty: all time.
struct TaxPeriod {
    std::string start, end;
};

// From `today` ("YYYY-MM-DD"): the month, quarter or year so far; all time empties both.
TaxPeriod tax_period(TaxPeriodButton button, const std::string& today);

// "ℹ️  {name} — {label}: {reason}", and the notes on a line of their own when there are any.
std::string tax_note_line(const std::string& name, const std::string& label,
                          const std::string& reason, const std::string& notes);

// The confirmation before a country's preset replaces the tax list.
std::string country_question(const std::string& country);

inline constexpr const char* UGANDA_DEFAULTS_QUESTION =
    "Add any missing Uganda default taxes and refresh their eligibility notes?\n\n"
    "Your own rates/amounts are kept \u2014 only notes are updated, and missing taxes are "
    "added.";

}  // namespace duvarin::ui
