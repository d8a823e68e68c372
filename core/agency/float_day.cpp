#include "agency/float_day.h"

#include "accounts/audit.h"
#include "agency/float_input.h"
#include "agency/float_ledger.h"
#include "agency/float_types.h"
#include "network/forwarded_calls.h"
#include "store/db.h"
#include "store/errors.h"
#include "store/money.h"
#include "store/text.h"
#include "store/transaction.h"

namespace duvarin {

FloatSummary float_summary(const std::string& day) {
    FloatSummary s;
    s.accounts = list_float_accounts();
    for (const auto& a : s.accounts)
        if (a.kind == "cash") {
            s.cash = a.balance;
            break;
        }
    auto r =
        q1("SELECT COALESCE(SUM(CASE WHEN txn_type LIKE 'Customer deposit%' THEN amount END), 0) "
           "AS dep, COALESCE(SUM(CASE WHEN txn_type LIKE 'Customer withdrawal%' THEN amount END), "
           "0) AS wd, COALESCE(SUM(commission), 0) AS comm, COUNT(*) AS n "
           "FROM float_txns WHERE txn_date=?",
           {day});
    s.deposits = to_cents(r->real("dep"));
    s.withdrawals = to_cents(r->real("wd"));
    s.commission = to_cents(r->real("comm"));
    s.count = r->integer("n");
    return s;
}

std::vector<DayCloseLine> day_close_float(const FloatActuals& actuals, std::string_view username) {
    if (is_client()) return forward_day_close_float(actuals, username);
    // Read every count before writing, so a bad one stops the whole close.
    std::vector<std::pair<std::int64_t, double>> counted;
    for (const auto& [id, value] : actuals) {
        if (value.is_null() || (value.is_text() && is_blank(value.text()))) continue;
        double actual = read_amount(value, "Enter the counted balances as numbers.");
        if (actual < 0) throw UserError("A counted balance cannot be below 0.");
        counted.emplace_back(id, actual);
    }

    std::string user(username);
    auto lines = in_transaction([&] {
        std::vector<DayCloseLine> out;
        std::string ts = clock::now();
        for (const auto& [id, actual] : counted) {
            auto acc = find_float_account(id);
            if (!acc || !acc->active) continue;
            double expected = to_cents(acc->balance);
            double variance = to_cents(actual - expected);
            ex("INSERT INTO float_checks(ts, check_date, account_id, account_name, expected, "
               "actual, variance, username) VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
               {ts, ts.substr(0, 10), id, acc->name, expected, actual, variance, user});
            if (variance != 0) {
                ex("UPDATE float_accounts SET balance=? WHERE id=?", {actual, id});
                write_float_txn({ts, id, acc->name, ADJUSTMENT_TYPE, variance, 0, "",
                                 "Day close correction", user});
            }
            out.push_back({acc->name, expected, actual, variance});
        }
        return out;
    });

    std::string details;
    for (const auto& l : lines) {
        if (!details.empty()) details += "; ";
        details += l.name + ": variance " + money(l.variance);
    }
    log_audit(username, "Float day close", details.empty() ? "no lines" : details);
    return lines;
}

}  // namespace duvarin
