/*
 * Inserts transaction rows and changes balances as separate statements, so a caller needs both
 * calls to book a movement.
 */
#include "core/agency/float_ledger.h"

#include "core/store/db.h"

namespace duvarin {

std::int64_t write_float_txn(const FloatTxnWrite& t) {
    return *ex(
        "INSERT INTO float_txns(ts, txn_date, account_id, account_name, txn_type, amount, "
        "commission, ref, notes, username) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {t.ts, t.ts.substr(0, 10), t.account_id, t.account_name, t.txn_type, t.amount, t.commission,
         t.ref, t.notes, t.username});
}

// A NULL balance counts as 0, and the result is rounded to 2 decimals on each update.
void add_to_balance(std::int64_t account_id, double change) {
    ex("UPDATE float_accounts SET balance = ROUND(COALESCE(balance, 0) + ?, 2) WHERE id=?",
       {change, account_id});
}

}  // namespace duvarin
