#pragma once
// The debtors book: credit sales still owing and payments taken against them.
#include <cstdint>
#include <string>
#include <vector>

#include "core/store/payment_method.h"
#include "core/store/value.h"

namespace duvarin {

struct Debtor {
    std::int64_t id = 0;
    std::string sale_ref;
    std::string sale_date;
    std::string customer_name;
    double total = 0;
    double paid = 0;
    double owed = 0;
};

struct DebtorsTotal {
    double total = 0;
    int count = 0;
};

// Open debts, newest sale date first (equal dates newest sale first).
std::vector<Debtor> list_debtors();
DebtorsTotal debtors_total();

// Takes a payment against a credit sale; returns what is still owed (not below 0).
// Throws UserError "Enter an amount above zero.", "That sale is not an open debt." or
// "They only owe {money}.".
double record_debt_payment(std::int64_t sale_id, const Value& amount,
                           const std::string& method = label_of(PaymentMethod::Cash),
                           const std::string& username = "");

// The most recent payments, newest first.
Rows debt_payment_history(int limit = 100);

// What the Debtors tab shows, read at one moment: the open debts, their total and the
// currency of the money format.
struct DebtorsView {
    DebtorsTotal total;
    std::vector<Debtor> rows;
    std::string currency;
};
DebtorsView load_debtors_view();

}  // namespace duvarin
