#include "reports/balance_ledgers.h"

#include <cmath>
#include <string>

#include "store/clock.h"
#include "store/db.h"
#include "store/errors.h"
#include "store/text.h"

namespace duvarin {

namespace {

// A ledger amount: blank is 0; text that is not a number, or a negative amount, is refused
// (a negative asset or loan would silently turn into its opposite on the statement).
double ledger_amount(const Value& v, const char* not_a_number, const char* below_zero) {
    if (v.is_null() || (v.is_text() && is_blank(v.text()))) return 0;
    auto n = v.as_number();
    if (!n || !std::isfinite(*n)) throw UserError(not_a_number);
    if (*n < 0) throw UserError(below_zero);
    return *n;
}

}  // namespace

std::int64_t add_fixed_asset(std::string_view name, const Value& cost, std::string_view notes) {
    std::string clean = trimmed(name);
    if (clean.empty()) throw UserError("Enter the asset name.");
    double c = ledger_amount(cost, "Enter the cost as a number.", "The cost cannot be below 0.");
    return *ex(
        "INSERT INTO fixed_assets(name, cost, purchase_date, notes, active) "
        "VALUES(?, ?, ?, ?, 1)",
        {clean, c, clock::today(), notes});
}

std::int64_t add_liability(std::string_view name, const Value& amount, std::string_view kind,
                           std::string_view notes) {
    std::string clean = trimmed(name);
    if (clean.empty()) throw UserError("Enter the name of the loan or creditor.");
    double a =
        ledger_amount(amount, "Enter the amount as a number.", "The amount cannot be below 0.");
    std::string k = trimmed(kind);
    return *ex("INSERT INTO liabilities(name, amount, kind, notes, active) VALUES(?, ?, ?, ?, 1)",
               {clean, a, k.empty() ? std::string("Loan") : k, notes});
}

std::int64_t add_capital_txn(std::string_view kind, const Value& amount, std::string_view notes) {
    if (kind != CAPITAL_KINDS[0] && kind != CAPITAL_KINDS[1])
        throw UserError("Pick Capital in or Drawing.");
    double a =
        ledger_amount(amount, "Enter the amount as a number.", "The amount cannot be below 0.");
    if (a == 0) throw UserError("Enter the amount.");
    return *ex("INSERT INTO capital_txns(txn_date, kind, amount, notes) VALUES(?, ?, ?, ?)",
               {clock::today(), kind, a, notes});
}

}  // namespace duvarin
