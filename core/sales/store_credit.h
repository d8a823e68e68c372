#pragma once
// Store credit: money a returning customer left with the shop instead of taking it, kept on
// their name (letter case and blanks around it ignored) and spent as payment at a later
// sale. One ledger row for each credit given (+) and each spent (−).
#include <string>
#include <string_view>

namespace duvarin {

// What the customer may still spend; 0 for a name with none.
double store_credit_balance(std::string_view customer_name);

// True for a name credit can be kept on: not blank and not "Walk-in".
bool can_hold_store_credit(std::string_view customer_name);

// Inside the caller's transaction. `ref` names the return or the sale.
void give_store_credit(std::string_view customer_name, double amount, std::string_view ref,
                       std::string_view username);
// Throws UserError "Store credit is kept on a customer's name: type the customer's name
// first." or "{name} has {balance} of store credit; this sale is {amount}." and then
// writes nothing.
void spend_store_credit(std::string_view customer_name, double amount, std::string_view ref,
                        std::string_view username);

}  // namespace duvarin
