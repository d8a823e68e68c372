/*
 * Stores, deletes, lists and exports expenses. add_expense refuses bad input before its single
 * insert and keeps the amount, VAT and total as separate figures. The page view reuses
 * list_expenses, while the export runs its own query in the same order and turns amounts into
 * text.
 */
#include "core/inventory/expenses.h"


#include "core/store/clock.h"
#include "core/store/dates.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/export_amount.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/settings.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

double amount_of(const std::string& typed) {
    const TypedAmount a = read_typed_amount(typed);
    if (a.kind != TypedAmount::Amount || a.value <= 0) throw UserError("Enter an amount.");
    return a.value;
}

// Reports pick expenses by comparing day texts, so anything but a real day would drop
// the expense from every period.
std::string day_of(const std::string& typed) {
    std::string day = trimmed(typed);
    // Blank means today; other text is stored as typed once trimmed, not reformatted.
    if (day.empty()) return clock::today();
    if (!read_date(day)) throw UserError("Date must be a date like 2026-12-31.");
    return day;
}

}  // namespace

std::int64_t add_expense(const NewExpense& e) {
    const double amount = amount_of(e.amount);
    const std::string day = day_of(e.date);
    std::string category = trimmed(e.category);
    if (category.empty()) category = EXPENSE_CATEGORIES.front();
    // With a rate of 0.18, an amount of 100,000 gives VAT of 18,000 and a total of 118,000.
    // Without the flag VAT is 0 and the total equals the amount.
    const double vat = e.includes_vat ? round_half_even(amount * vat_rate().value, 2) : 0.0;
    return *ex(
        "INSERT INTO expenses(expense_date, category, vendor, description, subtotal, vat, total) "
        "VALUES(?,?,?,?,?,?,?)",
        {day, category, trimmed(e.vendor), trimmed(e.description), amount, vat, amount + vat});
}

// An id with no row deletes nothing and raises no error here.
void delete_expense(std::int64_t expense_id) {
    ex("DELETE FROM expenses WHERE id=?", {expense_id});
}

std::vector<Expense> list_expenses() {
    std::vector<Expense> out;
    for (const Row& r : q("SELECT id, expense_date, category, vendor, description, subtotal, vat, "
                          "total FROM expenses ORDER BY id DESC"))
        out.push_back({r.integer("id"), r.text("expense_date"), r.text("category"),
                       r.text("vendor"), r.text("description"), r.real("subtotal"),
                       r.real("vat"), r.real("total")});
    return out;
}

ExpensesView load_expenses_view() {
    // Opened before the first read and held to the end, so the list and the currency belong to one
    // moment.
    ReadSnapshot snapshot;
    ExpensesView v;
    v.categories.assign(EXPENSE_CATEGORIES.begin(), EXPENSE_CATEGORIES.end());
    v.today = clock::today();
    v.expenses = list_expenses();
    // Summed from the rows just listed rather than by a second query, so the figure agrees with
    // the list beside it.
    for (const Expense& e : v.expenses) v.total += e.total;
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    return v;
}

std::vector<std::vector<std::string>> expense_export_rows() {
    std::vector<std::vector<std::string>> out;
    for (const Row& r : q("SELECT expense_date, category, vendor, description, subtotal, vat, "
                          "total FROM expenses ORDER BY id DESC"))
        out.push_back({r.text("expense_date"), r.text("category"), r.text("vendor"),
                       r.text("description"), export_amount(r.real("subtotal")),
                       export_amount(r.real("vat")), export_amount(r.real("total"))});
    return out;
}

}  // namespace duvarin
