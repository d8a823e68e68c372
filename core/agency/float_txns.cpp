/*
 * Books the agent's movements in three operations: a single movement, a transfer and an opening
 * cash count. Each public function that records one packs its arguments into a struct and calls
 * the matching Operation, whose handler parses the amounts and settles any approval first, then
 * opens a transaction. Inside it the handler reads the accounts, changes the balances and writes
 * the transaction rows. Movements and transfers also check there that the money is available,
 * before the first write.
 */
#include "core/agency/float_txns.h"

#include <array>

#include "core/accounts/approval.h"
#include "core/agency/float_accounts.h"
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

namespace {

// An account that can take movements; removed lines no longer show anywhere, so money
// moved onto them would drop out of every balance.
std::optional<FloatAccount> live_account(std::optional<std::int64_t> id) {
    // A missing id, an unknown id and an inactive account all come back as nullopt, so callers
    // need one test and give one message.
    if (!id) return std::nullopt;
    auto acc = find_float_account(*id);
    if (!acc || !acc->active) return std::nullopt;
    return acc;
}

// The sum is rounded before the test, so a binary remainder does not refuse an exact spend: 0.3 -
// (0.1 + 0.2) is about -5.6e-17, which rounds to zero and passes, while 100.10 - 100.11 gives
// -0.01 and is refused.
bool below_zero(double balance, double change) {
    return to_cents(balance + change) < 0;
}

// "UGX 2,000 added" or "UGX 2,000 taken off", as an adjustment's audit entry says it.
std::string book_change_text(double change) {
    return change >= 0 ? money(change) + " added" : money(-change) + " taken off";
}

// An absent id still fills its place with JSON null, because the wire array is read by position.
WireJson id_or_null(std::optional<std::int64_t> id) {
    return id ? WireJson(*id) : WireJson();
}

struct FloatTxnArgs {
    static constexpr std::array<const char*, 9> kNames{
        "account_id", "txn_type", "amount",   "commission",     "ref",
        "notes",      "username", "approver", "approver_secret"};
    static constexpr std::size_t kRequired = 3;
    std::optional<std::int64_t> account_id;
    std::string txn_type;
    Value amount;
    Value commission;
    std::string ref;
    std::string notes;
    std::string username;
    Approval approval;

    // The order must match kNames and the indexes in from_wire; the approval fills the last two
    // places, 7 and 8.
    WireJson to_wire() const {
        return WireJson::array({id_or_null(account_id), txn_type, value_to_wire(amount),
                                value_to_wire(commission), ref, notes, username,
                                approval.username, approval.secret});
    }
    static FloatTxnArgs from_wire(const WireArgs& a) {
        return {a.optional_whole(0), a.text(1), a.value(2),
                a.value(3),          a.text(4), a.text(5),
                a.text(6),           approval_from_wire(a, 7)};
    }
};

// Only the amount drives the balances; a commission given with a deposit or withdrawal is stored
// on the row and moves nothing. Checks that need no account run before the transaction, so bad
// input is refused without opening one.
std::int64_t record_float_txn_here(const FloatTxnArgs& args) {
    const std::optional<std::int64_t> account_id = args.account_id;
    const std::string_view txn_type = args.txn_type;
    const Value& amount = args.amount;
    const Value& commission = args.commission;
    const std::string_view ref = args.ref, notes = args.notes, username = args.username;
    double amt = read_amount(amount, "Enter the amount as a number.");
    double comm = read_amount(commission, "Enter the commission as a number.");
    FloatMove move = float_move(txn_type);
    if (amt == 0 && txn_type.find("Adjustment") == std::string_view::npos)
        throw UserError("Enter the amount.");
    // Only an adjustment carries its direction in its sign.
    if (amt < 0 && move != FloatMove::Adjustment) throw UserError("The amount cannot be below 0.");
    if (comm < 0) throw UserError("The commission cannot be below 0.");
    // A received commission of 5,000 with no separate commission figure is stored as 5,000 in both
    // columns; a figure that was typed is kept.
    if (move == FloatMove::Commission && comm == 0) comm = amt;
    // An adjustment changes the book without money moving: a manager approves it.
    std::optional<SessionUser> approver;
    // float_move returns Adjustment for text it does not recognise too, so such a type needs a
    // manager as well.
    if (move == FloatMove::Adjustment) approver = check_approval(args.approval);

    return in_transaction([&] {
        auto acc = live_account(account_id);
        if (!acc) throw UserError("Pick a float account.");
        std::int64_t drawer_id = cash_account_id();
        FloatEffect change = float_effect(move, amt);
        if (acc->kind == "cash") change.drawer = 0;  // the drawer moves once

        // A deposit of 50,000 on an account holding 30,000 would leave -20,000 and stops here.
        // Negative adjustments meet the same test, so an approval does not let the balance go
        // below 0.
        if (change.account < 0 && below_zero(acc->balance, change.account))
            throw UserError("Not enough on " + acc->name + ": balance " + money(acc->balance) +
                            ", this needs " + money(-change.account) + ".");
        // Withdrawals and float purchases take cash, so the drawer must cover them as well; both
        // tests come before either balance is changed.
        if (change.drawer < 0) {
            double drawer = find_float_account(drawer_id)->balance;
            if (below_zero(drawer, change.drawer))
                throw UserError("Not enough cash in the drawer: balance " + money(drawer) +
                                ", this needs " + money(-change.drawer) + ".");
        }

        add_to_balance(acc->id, change.account);
        if (change.drawer != 0) add_to_balance(drawer_id, change.drawer);
        if (approver)
            audit_approved(*approver, username, "Float adjustment",
                           acc->name + ": " + book_change_text(amt) +
                               (trimmed(notes).empty() ? "" : " (" + trimmed(notes) + ")"));
        // One row names the chosen account; the drawer's side gets no row of its own. Outside
        // adjustments the amount is not negative, and the type tells the direction.
        return write_float_txn({clock::now(), acc->id, acc->name, std::string(txn_type), amt, comm,
                                trimmed(ref), trimmed(notes), std::string(username)});
    });
}
const Operation<FloatTxnArgs, std::int64_t> RECORD_FLOAT_TXN{"record_float_txn",
                                                             record_float_txn_here};

struct TransferArgs {
    static constexpr std::array<const char*, 6> kNames{"from_id", "to_id", "amount",
                                                       "fee",     "ref",   "username"};
    static constexpr std::size_t kRequired = 3;
    std::optional<std::int64_t> from_id;
    std::optional<std::int64_t> to_id;
    Value amount;
    Value fee;
    std::string ref;
    std::string username;

    WireJson to_wire() const {
        return WireJson::array({id_or_null(from_id), id_or_null(to_id), value_to_wire(amount),
                                value_to_wire(fee), ref, username});
    }
    static TransferArgs from_wire(const WireArgs& a) {
        return {a.optional_whole(0), a.optional_whole(1), a.value(2),
                a.value(3),          a.text(4),           a.text(5)};
    }
};

// The sender loses the amount plus the fee while the receiver gains the amount: 10,000 with a fee
// of 500 takes 10,500 from one and adds 10,000 to the other. The Cash drawer is not touched unless
// it is one of the two accounts.
bool transfer_float_here(const TransferArgs& args) {
    const std::optional<std::int64_t> from_id = args.from_id, to_id = args.to_id;
    const Value& amount = args.amount;
    const Value& fee = args.fee;
    const std::string_view ref = args.ref, username = args.username;
    double amt = read_amount(amount, "Enter the amount as a number.");
    // read_amount gives 0 for a blank, so an empty amount is refused here; a blank fee simply
    // means no fee.
    if (amt <= 0) throw UserError("Enter the amount to transfer.");
    double charge = read_amount(fee, "Enter the fee as a number.");
    // A negative fee would pay the sender and show as a negative cost in the reports.
    if (charge < 0) throw UserError("The transfer fee cannot be below 0.");

    in_transaction([&] {
        auto from = live_account(from_id);
        auto to = live_account(to_id);
        if (!from || !to) throw UserError("Pick both accounts.");
        if (from->id == to->id) throw UserError("Pick two different accounts.");
        double need = to_cents(amt + charge);
        if (below_zero(from->balance, -need))
            throw UserError("Not enough on " + from->name + ": balance " + money(from->balance) +
                            ", this transfer needs " + money(need) + " (amount + fee).");

        // One moment is shared by the rows, so a transfer made around midnight cannot be split
        // over two days.
        std::string ts = clock::now();
        std::string reference = trimmed(ref);
        std::string user(username);
        add_to_balance(from->id, -need);
        add_to_balance(to->id, amt);
        // Both transfer rows hold the positive amount; the direction is told by the type text,
        // which also names the other account.
        write_float_txn(
            {ts, from->id, from->name, "Transfer out → " + to->name, amt, 0, reference, "", user});
        write_float_txn(
            {ts, to->id, to->name, "Transfer in ← " + from->name, amt, 0, reference, "", user});
        // The fee becomes a negative adjustment row, so the sender's rows account for the full sum
        // taken. It is written directly, without the approval that record_float_txn_here asks of
        // an adjustment.
        if (charge != 0)
            write_float_txn({ts, from->id, from->name, ADJUSTMENT_TYPE, -charge, 0, reference,
                             "Transfer fee", user});
    });
    return true;
}
const Operation<TransferArgs, bool> TRANSFER_FLOAT{"transfer_float", transfer_float_here};

struct OpeningCashArgs {
    static constexpr std::array<const char*, 4> kNames{"counted", "username", "approver",
                                                       "approver_secret"};
    static constexpr std::size_t kRequired = 4;
    Value counted;
    std::string username;
    Approval approval;

    WireJson to_wire() const {
        return WireJson::array(
            {value_to_wire(counted), username, approval.username, approval.secret});
    }
    static OpeningCashArgs from_wire(const WireArgs& a) {
        return {a.value(0), a.text(1), approval_from_wire(a, 2)};
    }
};

// With a book of 120,000 and a count of 118,500 the change is -1,500, which is added to the
// balance, stored on the row and returned. A count equal to the book still writes a row of 0 and
// an audit entry.
double set_opening_cash_here(const OpeningCashArgs& args) {
    // read_amount would read blank text as 0 and the drawer would be emptied on the book, so blank
    // is refused first.
    if (args.counted.is_null() || trimmed(args.counted.text()).empty())
        throw UserError("Enter the cash in the drawer.");
    const double counted = read_amount(args.counted, "Enter a number.");
    if (counted < 0) throw UserError("The cash in the drawer cannot be below 0.");
    const SessionUser approver = check_approval(args.approval);
    return in_transaction([&] {
        // The book is read under the write lock: a sale on another till meanwhile is kept.
        const std::int64_t drawer_id = cash_account_id();
        const double book = find_float_account(drawer_id)->balance;
        const double change = round_half_even(counted - book, 2);
        add_to_balance(drawer_id, change);
        write_float_txn({clock::now(), drawer_id, "Cash drawer", ADJUSTMENT_TYPE, change, 0, "",
                         "Opening cash set", args.username});
        audit_approved(approver, args.username, "Opening cash set",
                       "book " + money(book) + ", counted " + money(counted) + " (" +
                           book_change_text(change) + ")");
        return change;
    });
}
const Operation<OpeningCashArgs, double> SET_OPENING_CASH{"set_opening_cash",
                                                          set_opening_cash_here};

}  // namespace

std::int64_t record_float_txn(std::optional<std::int64_t> account_id, std::string_view txn_type,
                              const Value& amount, const Value& commission, std::string_view ref,
                              std::string_view notes, std::string_view username,
                              const Approval& approval) {
    return RECORD_FLOAT_TXN({account_id, std::string(txn_type), amount, commission,
                             std::string(ref), std::string(notes), std::string(username),
                             approval});
}

double set_opening_cash(const Value& counted, const Approval& approval,
                        std::string_view username) {
    return SET_OPENING_CASH({counted, std::string(username), approval});
}

bool transfer_float(std::optional<std::int64_t> from_id, std::optional<std::int64_t> to_id,
                    const Value& amount, const Value& fee, std::string_view ref,
                    std::string_view username) {
    return TRANSFER_FLOAT(
        {from_id, to_id, amount, fee, std::string(ref), std::string(username)});
}

// Sorted by id rather than by ts: the rows of one transfer share a ts, and the id still puts the
// later insert first.
Rows float_txns_for(const std::string& day, int limit) {
    return q("SELECT * FROM float_txns WHERE txn_date=? ORDER BY id DESC LIMIT ?", {day, limit});
}

}  // namespace duvarin
