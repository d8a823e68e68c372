/*
 * Wording and number rules for the tabs that deal with debts and invoices, as plain functions that
 * keep no state. Money to be shown mostly arrives already formatted; amount_entry_text() and
 * read_amount_entry() handle the two directions of an amount in an entry.
 */
#include "ui/pos/ledger_rules.h"

#include <cmath>

#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/text.h"

namespace duvarin::ui {

std::string debtors_banner(int open_debts, const std::string& total_money) {
    if (open_debts <= 0) return "   ✓ Nobody owes you money right now";
    return "   " + std::to_string(open_debts) + " customer(s) owe you " + total_money + " in total";
}

std::string debt_payment_prompt(const std::string& customer, const std::string& owed_money,
                                const std::string& sale_ref) {
    return customer + " owes " + owed_money + " on " + sale_ref + ".\n\nAmount received now:";
}

std::string debt_payment_result(const std::string& amount_money, const std::string& customer,
                                double balance, const std::string& balance_money) {
    std::string out = "Recorded " + amount_money + " from " + customer + ".\n";
    // Half a cent of tolerance: a remainder of 0.004 left by floating-point sums counts as
    // cleared, while 0.01 is still owed.
    return out + (balance <= 0.005 ? "✓ Debt fully cleared!" : "Still owing: " + balance_money);
}

std::string amount_entry_text(double amount) {
    // Rounding comes before the split so that a carry reaches the whole part: 1.999 becomes 2 and
    // not 1 with 100 cents.
    double cents = round_half_even(amount, 2);
    double whole = std::trunc(cents);
    std::string out = group_thousands(whole);
    // A whole part of zero needs its minus written by hand: -0.5 gives "-0" here and "-0.5" at the
    // end.
    if (whole == 0 && cents < 0) out = "-0";
    long fraction = std::lround(std::fabs(cents - whole) * 100);
    if (fraction == 0) return out;
    // Padded first, then one trailing zero is dropped: 5 cents give "05", 50 cents give "5".
    std::string digits = fraction < 10 ? "0" + std::to_string(fraction) : std::to_string(fraction);
    if (digits.back() == '0') digits.pop_back();
    return out + "." + digits;
}

AmountEntry read_amount_entry(std::string_view text) {
    const TypedAmount typed = read_typed_amount(text);
    switch (typed.kind) {
        case TypedAmount::NotANumber:
            return {std::nullopt, "Amount must be a number."};
        case TypedAmount::Negative:
            return {std::nullopt, "The amount cannot be negative."};
        case TypedAmount::Amount:
            // Zero leaves the switch and returns the same empty result as a blank entry.
            if (typed.value > 0) return {typed.value, std::nullopt};
            break;
        case TypedAmount::Blank:
            break;
    }
    return {};
}

std::string suggested_invoice_number(const std::string& moment) {
    std::string digits;
    // The first 16 characters end with the minutes, so seconds never enter the number.
    for (char c : moment.substr(0, 16))
        if (c >= '0' && c <= '9') digits += c;
    return "INV-" + digits;
}

}  // namespace duvarin::ui
