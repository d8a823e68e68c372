/*
 * Sums up the agent's transactions for a period and turns the figures into a chat message.
 * float_report runs three queries over the same date range: totals, shares per account, and the
 * latest rows. agency_report_text builds on that result and adds the balances of the accounts as
 * they stand now, which do not depend on the period.
 */
#include "core/agency/agency_report.h"

#include "core/agency/float_accounts.h"
#include "core/agency/float_input.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/settings.h"

namespace duvarin {

namespace {

// The trailing % takes in any type that starts with these words. Other types fall under neither
// pattern, so the total count can exceed deposits plus withdrawals.
const char* const DEPOSIT = "txn_type LIKE 'Customer deposit%'";
const char* const WITHDRAWAL = "txn_type LIKE 'Customer withdrawal%'";

// Rows that fail the condition give NULL, which SUM skips; with no match at all SUM itself is NULL
// and COALESCE makes it 0. Passing "1" as `what` turns the sum into a count. Both arguments become
// SQL text, so they must be fixed strings.
std::string sum_if(const char* condition, const char* what) {
    return std::string("COALESCE(SUM(CASE WHEN ") + condition + " THEN " + what + " END), 0)";
}

}  // namespace

FloatReport float_report(const std::string& start, const std::string& end) {
    const Params period = {start, end};
    // Each query below uses this piece once, so its two placeholders always match the two values
    // of `period`. Both end dates are included.
    const std::string in_period = " FROM float_txns WHERE txn_date BETWEEN ? AND ?";
    FloatReport r;

    // An aggregate without GROUP BY returns one row even for an empty period, so `t` can be read
    // without a check and the figures are then 0.
    auto t =
        q1("SELECT " + sum_if(DEPOSIT, "amount") + " AS dep, " + sum_if(DEPOSIT, "1") +
               " AS dep_n, " + sum_if(WITHDRAWAL, "amount") + " AS wd, " + sum_if(WITHDRAWAL, "1") +
               " AS wd_n, COALESCE(SUM(commission), 0) AS comm, " +
               sum_if("notes = 'Transfer fee'", "-amount") + " AS fees, COUNT(*) AS n" + in_period,
           period);
    r.deposits = to_cents(t->real("dep"));
    r.deposits_n = t->integer("dep_n");
    r.withdrawals = to_cents(t->real("wd"));
    r.withdrawals_n = t->integer("wd_n");
    r.commission = to_cents(t->real("comm"));
    r.fees = to_cents(t->real("fees"));
    r.count = t->integer("n");

    // An account with 300 in and 100 out comes before one with 350 in, as 400 is more than 350;
    // equal sums go by name. Accounts without transactions in the period are absent.
    for (const Row& a :
         q("SELECT account_name, " + sum_if(DEPOSIT, "amount") + " AS dep, " +
               sum_if(WITHDRAWAL, "amount") +
               " AS wd, COALESCE(SUM(commission), 0) AS comm, COUNT(*) AS n" + in_period +
               " GROUP BY account_name ORDER BY dep + wd DESC, "
               "account_name",
           period))
        r.per_account.push_back({a.text("account_name"), to_cents(a.real("dep")),
                                 to_cents(a.real("wd")), to_cents(a.real("comm")), a.integer("n")});

    // The limit touches this list only: with 600 transactions the totals cover all 600 and the
    // list holds the 500 with the highest ids.
    r.txns = q("SELECT *" + in_period + " ORDER BY id DESC LIMIT 500", period);
    return r;
}

std::string agency_report_text(const std::string& start, const std::string& end,
                               std::string_view label) {
    FloatReport r = float_report(start, end);
    // A label wins over the dates, and a single day is written once instead of as a range.
    std::string period = !label.empty() ? std::string(label)
                         : start == end ? start
                                        : start + " to " + end;
    std::string n = "\n";
    std::string text = "*" + setting_or("company_name", "My business") + " — Agency report*" + n +
                       "Period: " + period + n + n + "Transactions: " + std::to_string(r.count) +
                       n + "Deposits: " + money(r.deposits) + " (" + std::to_string(r.deposits_n) +
                       ")" + n + "Withdrawals: " + money(r.withdrawals) + " (" +
                       std::to_string(r.withdrawals_n) + ")" + n +
                       "Commission earned: " + money(r.commission) + n +
                       "Fees paid: " + money(r.fees) + n + n + "*Per account:*";
    for (const auto& a : r.per_account)
        text += n + "• " + a.account_name + " — dep " + money(a.dep) + " | wd " + money(a.wd) +
                " | comm " + money(a.comm);
    text += n + n + "*Balances now:*";
    for (const auto& a : list_float_accounts()) text += n + "• " + a.name + ": " + money(a.balance);
    text += n + n + "Generated " + clock::format(clock::local_now(), "%Y-%m-%d %H:%M") +
            " — Duvarin Business Manager";
    return text;
}

}  // namespace duvarin
