#include "agency/float_txns.h"

#include "agency/float_accounts.h"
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

namespace {

// An account that can take movements; removed lines no longer show anywhere, so money
// moved onto them would drop out of every balance.
std::optional<FloatAccount> live_account(std::optional<std::int64_t> id) {
    if (!id) return std::nullopt;
    auto acc = find_float_account(*id);
    if (!acc || !acc->active) return std::nullopt;
    return acc;
}

bool below_zero(double balance, double change) {
    return to_cents(balance + change) < 0;
}

}  // namespace

std::int64_t record_float_txn(std::optional<std::int64_t> account_id, std::string_view txn_type,
                              const Value& amount, const Value& commission, std::string_view ref,
                              std::string_view notes, std::string_view username) {
    if (is_client())
        return forward_record_float_txn(account_id, txn_type, amount, commission, ref, notes,
                                        username);
    double amt = read_amount(amount, "Enter the amount as a number.");
    double comm = read_amount(commission, "Enter the commission as a number.");
    FloatMove move = float_move(txn_type);
    if (amt == 0 && txn_type.find("Adjustment") == std::string_view::npos)
        throw UserError("Enter the amount.");
    // Only an adjustment carries its direction in its sign.
    if (amt < 0 && move != FloatMove::Adjustment) throw UserError("The amount cannot be below 0.");
    if (comm < 0) throw UserError("The commission cannot be below 0.");
    if (move == FloatMove::Commission && comm == 0) comm = amt;

    return in_transaction([&] {
        auto acc = live_account(account_id);
        if (!acc) throw UserError("Pick a float account.");
        std::int64_t drawer_id = cash_account_id();
        FloatEffect change = float_effect(move, amt);
        if (acc->kind == "cash") change.drawer = 0;  // the drawer moves once

        if (change.account < 0 && below_zero(acc->balance, change.account))
            throw UserError("Not enough on " + acc->name + ": balance " + money(acc->balance) +
                            ", this needs " + money(-change.account) + ".");
        if (change.drawer < 0) {
            double drawer = find_float_account(drawer_id)->balance;
            if (below_zero(drawer, change.drawer))
                throw UserError("Not enough cash in the drawer: balance " + money(drawer) +
                                ", this needs " + money(-change.drawer) + ".");
        }

        add_to_balance(acc->id, change.account);
        if (change.drawer != 0) add_to_balance(drawer_id, change.drawer);
        return write_float_txn({clock::now(), acc->id, acc->name, std::string(txn_type), amt, comm,
                                trimmed(ref), trimmed(notes), std::string(username)});
    });
}

bool transfer_float(std::optional<std::int64_t> from_id, std::optional<std::int64_t> to_id,
                    const Value& amount, const Value& fee, std::string_view ref,
                    std::string_view username) {
    if (is_client()) return forward_transfer_float(from_id, to_id, amount, fee, ref, username);
    double amt = read_amount(amount, "Enter the amount as a number.");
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

        std::string ts = clock::now();
        std::string reference = trimmed(ref);
        std::string user(username);
        add_to_balance(from->id, -need);
        add_to_balance(to->id, amt);
        write_float_txn(
            {ts, from->id, from->name, "Transfer out → " + to->name, amt, 0, reference, "", user});
        write_float_txn(
            {ts, to->id, to->name, "Transfer in ← " + from->name, amt, 0, reference, "", user});
        if (charge != 0)
            write_float_txn({ts, from->id, from->name, ADJUSTMENT_TYPE, -charge, 0, reference,
                             "Transfer fee", user});
    });
    return true;
}

Rows float_txns_for(const std::string& day, int limit) {
    return q("SELECT * FROM float_txns WHERE txn_date=? ORDER BY id DESC LIMIT ?", {day, limit});
}

}  // namespace duvarin
