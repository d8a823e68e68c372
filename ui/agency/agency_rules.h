#pragma once
// The agency page's texts and choices, free of Qt so they can be tested as tables.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/agency/float_accounts.h"
#include "core/agency/float_day.h"

namespace duvarin::ui {

inline constexpr const char* NUMBERS_WARNING =
    "Enter numbers for amount / commission (commission also accepts e.g. 2%).";

// Hours and minutes of a stored moment ("2026-12-15T10:04:09" gives "10:04").
std::string txn_time(std::string_view ts);
// The type cut before its first " (": "Customer deposit (cash in)" gives "Customer deposit".
std::string short_txn_type(std::string_view txn_type);
// "Cash" for the drawer, "E-float" for a line.
std::string account_kind_text(const FloatAccount& a);

// The account the form starts on: the first e-float line, else the first account; -1 when
// there is none.
int preset_account(const std::vector<FloatAccount>& accounts);
// The first account of this name, or nullptr.
const FloatAccount* account_named(const std::vector<FloatAccount>& accounts,
                                  std::string_view name);

// The line under the commission box, already formatted ("" when there is no suggestion).
std::string commission_hint(std::optional<double> suggestion, const std::string& money_text);

// What the amount box holds: blank is 0, text that is not a number nothing.
std::optional<double> amount_typed(std::string_view text);

// The label of an account's line in the day close window.
std::string day_close_label(const FloatAccount& a);
// One line of the day close summary; the amounts come already in the money format.
std::string day_close_line(const std::string& name, const std::string& expected,
                           const std::string& actual, double variance,
                           const std::string& variance_money);

// A caption naming money in the business currency: "Amount" in KES gives "Amount (KES)".
std::string money_caption(const std::string& caption, const std::string& currency);

// A band's number in full, without an exponent or a trailing ".0" (1000001, 2.5); blank
// for 0 when `blank_zero`.
std::string band_number(double x, bool blank_zero = false);

}  // namespace duvarin::ui
