/*
 * Sums up a day's float transactions and closes the day against counted balances. A close first
 * reads all the counts, then in one transaction records a check for each account and, where the
 * count differs, corrects the balance and writes an adjustment. The resulting lines feed the audit
 * entry and go back to the caller. The wire functions carry the counts in as an object keyed by
 * account id and the lines out as an array.
 */
#include "core/agency/float_day.h"

#include <array>

#include "core/store/audit.h"
#include "core/agency/float_input.h"
#include "core/agency/float_ledger.h"
#include "core/agency/float_types.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

// Mixes two points in time: accounts and cash are the balances as they stand now, while the totals
// belong to the given day.
FloatSummary float_summary(const std::string& day) {
    FloatSummary s;
    s.accounts = list_float_accounts();
    for (const auto& a : s.accounts)
        if (a.kind == "cash") {
            s.cash = a.balance;
            break;
        }
    // An aggregate without GROUP BY returns one row even for a day with no transactions, so r can
    // be used unchecked, and COALESCE turns the empty sums into 0. Types are matched by how they
    // begin. Commission and count cover every type, adjustments included.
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

namespace {
struct DayCloseArgs {
    static constexpr std::array<const char*, 2> kNames{"actuals", "username"};
    static constexpr std::size_t kRequired = 1;
    FloatActuals actuals;
    std::string username;

    // Account ids become the object's keys, written as text, in the order given.
    WireJson to_wire() const {
        WireJson by_account = WireJson::object();
        for (const auto& [id, actual] : actuals)
            by_account[std::to_string(id)] = value_to_wire(actual);
        return WireJson::array({by_account, username});
    }
    static DayCloseArgs from_wire(const WireArgs& a) {
        const WireJson& j = a.raw(0);
        if (!j.is_object()) throw UserError(a.what(0) + " must be an object of account ids.");
        DayCloseArgs r;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto id = parse_number(it.key());
            // The key must be a whole number: "12" passes, while "12.5" becomes 12 when cast,
            // differs from the original and is refused.
            if (!id || *id != static_cast<double>(static_cast<std::int64_t>(*id)))
                throw UserError(a.what(0) + ": \"" + it.key() + "\" is not an account id.");
            r.actuals.emplace_back(static_cast<std::int64_t>(*id),
                                   value_from_wire(it.value(), a.what(0) + " for " + it.key()));
        }
        r.username = a.text(1);
        return r;
    }
};

std::vector<DayCloseLine> day_close_float_here(const DayCloseArgs& args) {
    const FloatActuals& actuals = args.actuals;
    const std::string_view username = args.username;
    // Read every count before writing, so a bad one stops the whole close.
    std::vector<std::pair<std::int64_t, double>> counted;
    for (const auto& [id, value] : actuals) {
        // A blank means the account was not counted, so it gets no check and keeps its balance. A
        // typed 0 is a real count and goes on.
        if (value.is_null() || (value.is_text() && is_blank(value.text()))) continue;
        double actual = read_amount(value, "Enter the counted balances as numbers.");
        if (actual < 0) throw UserError("A counted balance cannot be below 0.");
        counted.emplace_back(id, actual);
    }

    std::string user(username);
    auto lines = in_transaction([&] {
        std::vector<DayCloseLine> out;
        // Taken once, so all lines of one close carry the same time; its first ten characters
        // serve as the check date.
        std::string ts = clock::now();
        for (const auto& [id, actual] : counted) {
            auto acc = find_float_account(id);
            // Accounts that are unknown or already removed are passed over without an error, so
            // fewer lines than counts may come back.
            if (!acc || !acc->active) continue;
            double expected = to_cents(acc->balance);
            // Positive when more was counted than the book holds. With a balance of 50000 and a
            // count of 49500 the variance is -500: the balance becomes 49500 and an adjustment of
            // -500 is written. A variance of 0 leaves just the check row.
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
    // Built from the recorded lines and not from the counts, so skipped accounts do not appear; a
    // close without lines is still logged.
    for (const auto& l : lines) {
        if (!details.empty()) details += "; ";
        details += l.name + ": variance " + money(l.variance);
    }
    log_audit(username, "Float day close", details.empty() ? "no lines" : details);
    return lines;
}
const Operation<DayCloseArgs, std::vector<DayCloseLine>> DAY_CLOSE_FLOAT{"day_close_float",
                                                                          day_close_float_here};
}  // namespace

// The member names must stay the same as those result_from_wire asks for.
WireJson result_to_wire(const std::vector<DayCloseLine>& lines) {
    WireJson out = WireJson::array();
    for (const auto& l : lines)
        out.push_back({{"name", l.name},
                       {"expected", l.expected},
                       {"actual", l.actual},
                       {"variance", l.variance}});
    return out;
}

// The unnamed type_identity parameter carries no data; it selects this overload by result type,
// just as number selects the one for double. An answer of another shape ends in unreadable_answer.
std::vector<DayCloseLine> result_from_wire(const WireJson& j,
                                           std::type_identity<std::vector<DayCloseLine>>) {
    if (!j.is_array()) unreadable_answer();
    constexpr std::type_identity<double> number;
    std::vector<DayCloseLine> out;
    for (const WireJson& l : j) {
        const WireJson& name = answer_member(l, "name");
        if (!name.is_string()) unreadable_answer();
        out.push_back({name.get<std::string>(), result_from_wire(answer_member(l, "expected"), number),
                       result_from_wire(answer_member(l, "actual"), number),
                       result_from_wire(answer_member(l, "variance"), number)});
    }
    return out;
}

std::vector<DayCloseLine> day_close_float(const FloatActuals& actuals, std::string_view username) {
    return DAY_CLOSE_FLOAT({actuals, std::string(username)});
}

}  // namespace duvarin
