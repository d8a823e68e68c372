#include "sales/debtors.h"

#include <cmath>

#include "accounts/audit.h"
#include "network/forwarded_calls.h"
#include "store/clock.h"
#include "store/db.h"
#include "store/errors.h"
#include "store/money.h"
#include "store/transaction.h"

namespace duvarin {

namespace {
constexpr const char* kOpenDebt =
    "FROM sales WHERE voided = 0 AND status = 'Credit' "
    "AND total - COALESCE(paid_amount, 0) > 0.005";
}

std::vector<Debtor> list_debtors() {
    std::vector<Debtor> out;
    for (const Row& r :
         q(std::string("SELECT id, sale_ref, sale_date, customer_name, total, "
                       "COALESCE(paid_amount, 0) AS paid, total - COALESCE(paid_amount, 0) AS owed ") +
           kOpenDebt + " ORDER BY sale_date DESC, id DESC"))
        out.push_back({r.integer("id"), r.text("sale_ref"), r.text("sale_date"),
                       r.text("customer_name"), r.real("total"), r.real("paid"), r.real("owed")});
    return out;
}

DebtorsTotal debtors_total() {
    auto r = q1(std::string("SELECT COALESCE(SUM(total - COALESCE(paid_amount, 0)), 0) AS owed, "
                            "COUNT(*) AS n ") +
                kOpenDebt);
    return {r->real("owed"), static_cast<int>(r->integer("n"))};
}

double record_debt_payment(std::int64_t sale_id, const Value& amount_in, const std::string& method,
                           const std::string& username) {
    if (is_client()) return forward_record_debt_payment(sale_id, amount_in, method, username);
    double amount = amount_in.real(0.0);
    if (!std::isfinite(amount) || amount <= 0) throw UserError("Enter an amount above zero.");
    // Check and write under one transaction: two payments can't both pass the check.
    Transaction tx;
    auto sale = q1("SELECT id, sale_ref, customer_name, total, paid_amount, status, voided "
                   "FROM sales WHERE id=?",
                   {sale_id});
    if (!sale || sale->integer("voided") != 0 || sale->text("status") != "Credit")
        throw UserError("That sale is not an open debt.");
    double total = sale->real("total", 0.0), paid = sale->real("paid_amount", 0.0);
    double owed = total - paid;
    if (amount > owed + 0.005) throw UserError("They only owe " + money(owed) + ".");
    double new_paid = paid + amount;
    bool cleared = new_paid >= total - 0.005;
    ex("UPDATE sales SET paid_amount=?, status=? WHERE id=?",
       {new_paid, cleared ? "Completed" : "Credit", sale_id});
    ex("INSERT INTO debt_payments(sale_id, sale_ref, customer_name, amount, pay_date, method, "
       "username, created_at) VALUES(?,?,?,?,?,?,?,?)",
       {sale_id, sale->text("sale_ref"), sale->text("customer_name"), amount, clock::today(),
        method, username, clock::now()});
    log_audit(username, "Debt payment",
              sale->text("customer_name") + " paid " + money(amount) + " on " +
                  sale->text("sale_ref") + (cleared ? " (CLEARED)" : ""));
    tx.commit();
    return std::max(0.0, total - new_paid);
}

Rows debt_payment_history(int limit) {
    return q("SELECT * FROM debt_payments ORDER BY id DESC LIMIT ?", {limit});
}

}  // namespace duvarin
