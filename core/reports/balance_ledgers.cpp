/*
 * Validates, stores and removes hand-kept balance sheet entries. Each add function first runs its
 * check function, which cleans the input or throws UserError, and then inserts what the check
 * returned, so a refused entry never reaches the database. The add does not rely on the caller
 * having run the check before. Removal takes another path: its arguments are packed into a
 * declared operation whose body reads the row, takes it off and writes the audit entry before
 * committing.
 */
#include "core/reports/balance_ledgers.h"

#include <cmath>
#include <optional>

#include "core/store/audit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// A ledger amount: blank is 0; text that is not a number, or a negative amount, is refused
// (a negative asset or loan would silently turn into its opposite on the statement).
double ledger_amount(const Value& v, const char* not_a_number, const char* below_zero) {
    // Typed text, plain numbers and null are first brought to one TypedAmount, so a single switch
    // decides the outcome for all three. A number of -5 becomes Negative and is refused with
    // below_zero, while 12.5 comes back unchanged.
    TypedAmount t;
    if (v.is_null()) {
        t = {};
    } else if (v.is_text()) {
        t = read_typed_amount(v.text());
    } else {
        const double n = v.real();
        // This has to come before the sign test: NaN < 0 is false, so NaN would otherwise pass as
        // an amount.
        if (!std::isfinite(n)) throw UserError(not_a_number);
        t = n < 0 ? TypedAmount{TypedAmount::Negative} : TypedAmount{TypedAmount::Amount, n};
    }
    switch (t.kind) {
        case TypedAmount::NotANumber: throw UserError(not_a_number);
        case TypedAmount::Negative: throw UserError(below_zero);
        case TypedAmount::Amount: return t.value;
        case TypedAmount::Blank: break;
    }
    return 0;
}

}  // namespace

LedgerEntry check_fixed_asset(std::string_view name, const Value& cost) {
    std::string clean = trimmed(name);
    if (clean.empty()) throw UserError("Enter the asset name.");
    double c = ledger_amount(cost, "Enter the cost as a number.", "The cost cannot be below 0.");
    return {clean, "", c};
}

LedgerEntry check_liability(std::string_view name, const Value& amount, std::string_view kind) {
    std::string clean = trimmed(name);
    if (clean.empty()) throw UserError("Enter the name of the loan or creditor.");
    double a =
        ledger_amount(amount, "Enter the amount as a number.", "The amount cannot be below 0.");
    std::string k = trimmed(kind);
    return {clean, k.empty() ? std::string("Loan") : k, a};
}

LedgerEntry check_capital_txn(std::string_view kind, const Value& amount) {
    // The match is exact, case and spaces included, because the balance sheet sums rows by these
    // same texts; a row of some other kind would be counted in neither total.
    if (kind != CAPITAL_KINDS[0] && kind != CAPITAL_KINDS[1])
        throw UserError("Pick Capital in or Drawing.");
    double a =
        ledger_amount(amount, "Enter the amount as a number.", "The amount cannot be below 0.");
    // Blank has become 0 by now, so one test refuses both; the other two ledgers accept 0.
    if (a == 0) throw UserError("Enter the amount.");
    return {"", std::string(kind), a};
}

std::int64_t add_fixed_asset(std::string_view name, const Value& cost, std::string_view notes) {
    LedgerEntry e = check_fixed_asset(name, cost);
    // The row is dated today, with no way for the caller to give another date, and starts active,
    // which is what the balance sheet selects on.
    return *ex(
        "INSERT INTO fixed_assets(name, cost, purchase_date, notes, active) "
        "VALUES(?, ?, ?, ?, 1)",
        {e.name, e.amount, clock::today(), notes});
}

std::int64_t add_liability(std::string_view name, const Value& amount, std::string_view kind,
                           std::string_view notes) {
    LedgerEntry e = check_liability(name, amount, kind);
    return *ex("INSERT INTO liabilities(name, amount, kind, notes, active) VALUES(?, ?, ?, ?, 1)",
               {e.name, e.amount, e.kind, notes});
}

std::int64_t add_capital_txn(std::string_view kind, const Value& amount, std::string_view notes) {
    LedgerEntry e = check_capital_txn(kind, amount);
    return *ex("INSERT INTO capital_txns(txn_date, kind, amount, notes) VALUES(?, ?, ?, ?)",
               {clock::today(), e.kind, e.amount, notes});
}

namespace {

constexpr const char* GONE = "That entry is no longer on the balance sheet.";

const char* ledger_name(Ledger l) {
    switch (l) {
        case Ledger::FixedAsset: return "fixed_asset";
        case Ledger::Liability: return "liability";
        case Ledger::Capital: return "capital";
    }
    return "";
}

// Goes back through ledger_name, so the two directions cannot drift apart; a new ledger must be
// added to this list as well as to that switch.
Ledger ledger_of(const std::string& name) {
    for (Ledger l : {Ledger::FixedAsset, Ledger::Liability, Ledger::Capital})
        if (name == ledger_name(l)) return l;
    throw UserError("Unknown ledger: " + name);
}

// The order of the names, of to_wire's array and of from_wire's indexes must agree: removing
// liability 7 as ana travels as ["liability", 7, "ana"].
struct RemoveEntryArgs {
    static constexpr std::array<const char*, 3> kNames{"ledger", "id", "username"};
    static constexpr std::size_t kRequired = 2;
    Ledger ledger = Ledger::FixedAsset;
    std::int64_t id = 0;
    std::string username;

    WireJson to_wire() const { return WireJson::array({ledger_name(ledger), id, username}); }
    static RemoveEntryArgs from_wire(const WireArgs& a) {
        return {ledger_of(a.text(0)), a.whole(1), a.text(2)};
    }
};

void remove_ledger_entry_here(const RemoveEntryArgs& args) {
    Transaction tx;
    switch (args.ledger) {
        case Ledger::FixedAsset: {
            // Asking for active=1 makes a second removal of the same asset find no row, so it is
            // refused and not logged twice.
            auto r = q1("SELECT * FROM fixed_assets WHERE id=? AND active=1", {args.id});
            if (!r) throw UserError(GONE);
            ex("UPDATE fixed_assets SET active=0 WHERE id=?", {args.id});
            log_audit(args.username, "Fixed asset removed",
                      r->text("name") + " (cost " + money(r->get("cost")) + ")");
            break;
        }
        case Ledger::Liability: {
            auto r = q1("SELECT * FROM liabilities WHERE id=? AND active=1", {args.id});
            if (!r) throw UserError(GONE);
            ex("UPDATE liabilities SET active=0 WHERE id=?", {args.id});
            log_audit(args.username, "Liability removed",
                      r->text("kind") + ": " + r->text("name") + " (" + money(r->get("amount")) +
                          ")");
            break;
        }
        case Ledger::Capital: {
            // Read before the delete, since the audit text below is built from this copy.
            auto r = q1("SELECT * FROM capital_txns WHERE id=?", {args.id});
            if (!r) throw UserError(GONE);
            ex("DELETE FROM capital_txns WHERE id=?", {args.id});
            // The row is gone: the log is the only record of what it held.
            std::string details =
                r->text("kind") + " " + money(r->get("amount")) + " on " + r->text("txn_date");
            if (!is_blank(r->text("notes"))) details += " (" + r->text("notes") + ")";
            log_audit(args.username, "Capital entry removed", details);
            break;
        }
    }
    tx.commit();
}
const Operation<RemoveEntryArgs, void> REMOVE_LEDGER_ENTRY{"remove_ledger_entry",
                                                           remove_ledger_entry_here};

}  // namespace

void remove_ledger_entry(Ledger ledger, std::int64_t id, std::string_view username) {
    REMOVE_LEDGER_ENTRY({ledger, id, std::string(username)});
}

}  // namespace duvarin
