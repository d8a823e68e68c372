/*
 * Keeps store credit as signed ledger rows whose sum is the customer's balance. Giving and
 * spending both go through one insert helper, which trims the name just as the balance query does,
 * so blanks around a name never split its ledger. No transaction is opened here: the caller's must
 * cover both the balance check and the row written after it.
 */
#include "core/sales/store_credit.h"

#include <cctype>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/text.h"

namespace duvarin {

namespace {
void add_entry(std::string_view customer_name, double amount, std::string_view ref,
               std::string_view username) {
    ex("INSERT INTO store_credit(customer_name, amount, entry_date, ref, username, created_at) "
       "VALUES(?,?,?,?,?,?)",
       {trimmed(customer_name), amount, clock::today(), std::string(ref), std::string(username),
        clock::now()});
}
}  // namespace

double store_credit_balance(std::string_view customer_name) {
    // TOTAL gives 0.0 where SUM would give NULL, and an aggregate without GROUP BY yields one row
    // even when nothing matches, so a name without entries reads as 0.
    return q1("SELECT TOTAL(amount) AS s FROM store_credit WHERE customer_name = ? COLLATE NOCASE",
              {trimmed(customer_name)})
        ->real("s");
}

bool can_hold_store_credit(std::string_view customer_name) {
    std::string lower = trimmed(customer_name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return !lower.empty() && lower != "walk-in";
}

void give_store_credit(std::string_view customer_name, double amount, std::string_view ref,
                       std::string_view username) {
    add_entry(customer_name, amount, ref, username);
}

void spend_store_credit(std::string_view customer_name, double amount, std::string_view ref,
                        std::string_view username) {
    if (!can_hold_store_credit(customer_name))
        throw UserError("Store credit is kept on a customer's name: type the customer's name first.");
    // With a balance of 10.00, an amount of 10.004 passes and 10.01 is refused.
    const double balance = store_credit_balance(customer_name);
    // Cents of rounding never stop a customer spending the credit they were given.
    if (amount > balance + 0.005)
        throw UserError(trimmed(customer_name) + " has " + money(balance) +
                        " of store credit; this sale is " + money(amount) + ".");
    if (amount > 0) add_entry(customer_name, -amount, ref, username);
}

}  // namespace duvarin
