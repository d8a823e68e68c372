/*
 * Open debts are worked out on each read from the sales rows by one shared SQL condition, so the
 * list and the total pick the same sales. A payment raises paid_amount on its sale, and once the
 * rest is within half a cent the status turns "Completed", which takes the sale out of that
 * condition. The payment row and the audit entry are written in the same transaction. Payments
 * enter through a declared operation whose arguments can be turned into a JSON array and back.
 */
#include "core/sales/debtors.h"

#include <array>

#include <cmath>

#include "core/store/audit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// The 0.005 keeps rounding dust out of the book: with a total of 10.00 and 9.996 paid, the
// remaining 0.004 is not a debt.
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
    // An aggregate without GROUP BY gives exactly one row, so r is used unchecked; SUM over no
    // debts is NULL, which COALESCE turns into 0.
    auto r = q1(std::string("SELECT COALESCE(SUM(total - COALESCE(paid_amount, 0)), 0) AS owed, "
                            "COUNT(*) AS n ") +
                kOpenDebt);
    return {r->real("owed"), static_cast<int>(r->integer("n"))};
}

namespace {
// Arguments travel by position, so kNames, to_wire and the indexes in from_wire must keep one
// order. Only the first two are required.
struct DebtPaymentArgs {
    static constexpr std::array<const char*, 4> kNames{"sale_id", "amount", "method", "username"};
    static constexpr std::size_t kRequired = 2;
    std::int64_t sale_id = 0;
    Value amount;
    std::string method;
    std::string username;

    WireJson to_wire() const {
        return WireJson::array({sale_id, value_to_wire(amount), method, username});
    }
    static DebtPaymentArgs from_wire(const WireArgs& a) {
        return {a.whole(0), a.value(1), a.text(2, "Cash"), a.text(3)};
    }
};

double record_debt_payment_here(const DebtPaymentArgs& args) {
    const std::int64_t sale_id = args.sale_id;
    const Value& amount_in = args.amount;
    const std::string& method = args.method;
    const std::string& username = args.username;
    double amount = amount_in.real(0.0);
    // NaN compares false with everything and would slip past "<= 0", hence the isfinite test.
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
    // Half a cent of slack lets the exact debt through when the subtraction comes out a hair low:
    // owing 12.50, a payment of 12.50 passes and 12.51 is refused.
    if (amount > owed + 0.005) throw UserError("They only owe " + money(owed) + ".");
    double new_paid = paid + amount;
    // With a total of 100 and 60 paid, 40 more clears the sale; 39.99 gives 99.99, below 99.995,
    // and it stays "Credit".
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
    // A payment inside the slack can exceed the debt slightly, so the result is held at 0.
    return std::max(0.0, total - new_paid);
}
const Operation<DebtPaymentArgs, double> RECORD_DEBT_PAYMENT{"record_debt_payment",
                                                             record_debt_payment_here};
}  // namespace

double record_debt_payment(std::int64_t sale_id, const Value& amount, const std::string& method,
                           const std::string& username) {
    return RECORD_DEBT_PAYMENT({sale_id, amount, method, username});
}

Rows debt_payment_history(int limit) {
    return q("SELECT * FROM debt_payments ORDER BY id DESC LIMIT ?", {limit});
}

DebtorsView load_debtors_view() {
    // Taken before the first read, so the total and the rows cannot disagree over a payment made
    // between the two queries.
    ReadSnapshot snapshot;
    DebtorsView v;
    v.total = debtors_total();
    v.rows = list_debtors();
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    return v;
}

}  // namespace duvarin
