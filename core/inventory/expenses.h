#pragma once
// Expenses: what the business spends, with the input VAT it can recover. The period
// report, the profit and loss and the tax figures read them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace duvarin {

struct Expense {
    std::int64_t id = 0;
    std::string expense_date;
    std::string category;
    std::string vendor;
    std::string description;
    double subtotal = 0;
    double vat = 0;
    double total = 0;
};

// An expense as the form holds it: the date and the amount as typed.
struct NewExpense {
    std::string date;      // empty: today
    std::string category;  // empty: the first of EXPENSE_CATEGORIES
    std::string vendor;
    std::string amount;    // before VAT
    bool includes_vat = false;
    std::string description;
};

// Stores the expense and gives its id. With `includes_vat` the input VAT is the amount
// times the `vat_rate` setting, rounded to 2 decimals. Throws UserError "Enter an
// amount." (blank, not a number, 0 or less) or "Date must be a date like 2026-12-31.".
std::int64_t add_expense(const NewExpense& e);

void delete_expense(std::int64_t expense_id);

// Every expense, newest first.
std::vector<Expense> list_expenses();

// What the Expenses tab shows, read at one moment.
struct ExpensesView {
    std::vector<std::string> categories;
    std::string today;
    std::vector<Expense> expenses;  // newest first
    double total = 0;               // of every expense
    std::string currency;
};
ExpensesView load_expenses_view();

// The expenses file: every expense newest first, amounts in plain digits (no grouping,
// no currency, no exponent: "100000", "180.09"), vendor and description empty when
// missing.
inline constexpr std::array<const char*, 7> EXPENSE_EXPORT_HEADER = {
    "date", "category", "vendor", "description", "subtotal", "vat", "total"};
std::vector<std::vector<std::string>> expense_export_rows();

}  // namespace duvarin
