#pragma once
// What the Customers, Invoices and Debtors tabs say and how they read typed amounts,
// without Qt.
#include <optional>
#include <string>
#include <string_view>

namespace duvarin::ui {

// "   {n} customer(s) owe you {total} in total", or the all-clear line when nobody owes.
std::string debtors_banner(int open_debts, const std::string& total_money);

// The debt payment prompt: "{customer} owes {owed} on {sale_ref}.", a blank line and
// "Amount received now:".
std::string debt_payment_prompt(const std::string& customer, const std::string& owed_money,
                                const std::string& sale_ref);
inline constexpr const char* MOBILE_MONEY_QUESTION = "Was this paid by Mobile Money?\n(No = cash)";

// "Recorded {amount} from {customer}." and on the next line the cleared mark (a balance
// of 0.005 or less) or "Still owing: {balance}".
std::string debt_payment_result(const std::string& amount_money, const std::string& customer,
                                double balance, const std::string& balance_money);

// An amount as an entry offers it to be accepted or changed: thousands grouped, cents
// only when there are any ("9,600", "1,250.5").
std::string amount_entry_text(double amount);

// A typed amount: nothing to do (blank or 0), a refusal to show, or the amount.
struct AmountEntry {
    std::optional<double> amount;
    std::optional<std::string> refusal;
};
AmountEntry read_amount_entry(std::string_view text);

// The suggested invoice number for a moment "YYYY-MM-DDTHH:MM:SS": "INV-YYYYMMDDHHMM".
std::string suggested_invoice_number(const std::string& moment);

}  // namespace duvarin::ui
