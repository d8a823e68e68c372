/*
 * Manages the rows of float_accounts, which hold one cash drawer and the e-float lines. Public
 * functions that change an account wrap their arguments for an Operation, and its handler checks
 * names and state inside the same transaction that writes, so the checks still hold when the
 * change is made. Removal only clears the active flag, which is why lookups by id can return
 * removed accounts while lists and name checks leave them out. The drawer is created on demand by
 * cash_account_id, so listing accounts can also write.
 */
#include "core/agency/float_accounts.h"

#include <array>

#include "core/accounts/approval.h"
#include "core/store/audit.h"
#include "core/agency/float_input.h"
#include "core/agency/float_ledger.h"
#include "core/agency/float_types.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// The second arguments are fallbacks: a row without a kind is taken as an e-float line, and one
// without an active flag as active.
FloatAccount account_of(const Row& r) {
    return {r.integer("id"),
            r.text("name"),
            r.text("kind", "efloat"),
            r.real("balance"),
            r.integer("active", 1) == 1,
            r.text("provider")};
}

// Another active account already called `name` (letter case aside), other than `except`.
bool name_taken(const std::string& name, std::int64_t except) {
    // Both sides are lowered in ASCII only, so "MTN Line" and "mtn line" clash while accented
    // letters keep their case. Names of removed accounts can be used again.
    std::string wanted = lower_ascii(name);
    for (const Row& r : q("SELECT id, name FROM float_accounts WHERE active=1"))
        if (r.integer("id") != except && lower_ascii(r.text("name")) == wanted) return true;
    return false;
}

// Finds the drawer by kind and not by name, so renaming it does not cause a second one to be
// created. With several active drawers, the lowest id is used.
std::optional<std::int64_t> find_cash_drawer() {
    auto row =
        q1("SELECT id FROM float_accounts WHERE kind='cash' AND active=1 ORDER BY id LIMIT 1");
    if (!row) return std::nullopt;
    return row->integer("id");
}

struct NoArgs {
    static constexpr std::array<const char*, 0> kNames{};
    static constexpr std::size_t kRequired = 0;
    WireJson to_wire() const { return WireJson::array(); }
    static NoArgs from_wire(const WireArgs&) { return {}; }
};

// Looked for again under the write lock, so two tills never both create a drawer.
std::int64_t ensure_cash_drawer_here(const NoArgs&) {
    return in_transaction([] {
        if (auto id = find_cash_drawer()) return *id;
        return *ex(
            "INSERT INTO float_accounts(name, kind, balance, active, provider) "
            "VALUES('Cash drawer', 'cash', 0, 1, '')");
    });
}
const Operation<NoArgs, std::int64_t> ENSURE_CASH_DRAWER{"ensure_cash_drawer",
                                                         ensure_cash_drawer_here};

struct AddAccountArgs {
    static constexpr std::array<const char*, 4> kNames{"name", "opening", "provider", "username"};
    static constexpr std::size_t kRequired = 1;
    std::string name;
    Value opening;
    std::string provider;
    std::string username;

    WireJson to_wire() const {
        return WireJson::array({name, value_to_wire(opening), provider, username});
    }
    static AddAccountArgs from_wire(const WireArgs& a) {
        return {a.text(0), a.value(1), a.text(2), a.text(3)};
    }
};

// Text and number are checked before the transaction opens. The checks inside it run in order, so
// a name already in use is reported before a reserved one, and a negative balance last.
std::int64_t add_float_account_here(const AddAccountArgs& args) {
    std::string clean = trimmed(args.name);
    if (clean.empty()) throw UserError("Enter the account name.");
    double balance = read_amount(args.opening, "Enter the opening balance as a number.");
    const std::string& provider = args.provider;
    // An opening balance puts money on the book: a manager approves it.
    return in_transaction([&] {
        // A new account has no id yet, so 0 is passed to mean that no account is excepted.
        if (name_taken(clean, 0))
            throw UserError("An account called '" + clean + "' already exists.");
        std::string lower = lower_ascii(clean);
        // Both words anywhere in the name are enough, in either order: "Drawer for cash" is
        // refused, while "MTN cash" passes.
        if (lower.find("cash") != std::string::npos && lower.find("drawer") != std::string::npos)
            throw UserError(
                "The Cash drawer already exists — it is created automatically. Add only your "
                "e-float lines here.");
        if (balance < 0) throw UserError("The opening balance cannot be below 0.");
        std::int64_t id =
            *ex("INSERT INTO float_accounts(name, kind, balance, active, provider) "
                "VALUES(?, 'efloat', ?, 1, ?)",
                {clean, balance, trimmed(provider)});
        // The insert above already sets the balance; this adds a matching adjustment so the
        // transactions account for it. With an opening balance of 0 there is nothing to explain
        // and no transaction is written.
        if (balance != 0)
            write_float_txn({clock::now(), id, clean, ADJUSTMENT_TYPE, balance, 0, "",
                             "Opening balance", args.username});
        log_audit(args.username, "Float account added",
                  clean + " (opening balance " + money(balance) + ")");
        return id;
    });
}
const Operation<AddAccountArgs, std::int64_t> ADD_FLOAT_ACCOUNT{"add_float_account",
                                                                add_float_account_here};

struct RemoveAccountArgs {
    // Here username comes before the approval, unlike in the commission band operations, so
    // approval_from_wire starts at 2.
    static constexpr std::array<const char*, 4> kNames{"account_id", "username", "approver",
                                                       "approver_secret"};
    static constexpr std::size_t kRequired = 1;
    std::int64_t account_id = 0;
    std::string username;
    Approval approval;

    WireJson to_wire() const {
        return WireJson::array({account_id, username, approval.username, approval.secret});
    }
    static RemoveAccountArgs from_wire(const WireArgs& a) {
        return {a.whole(0), a.text(1), approval_from_wire(a, 2)};
    }
};

bool remove_float_account_here(const RemoveAccountArgs& args) {
    // The approval is checked before the account is looked up, so an unknown id is reported only
    // once the approval has passed.
    const SessionUser approver = check_approval(args.approval);
    return in_transaction([&] {
        auto acc = find_float_account(args.account_id);
        // Removing twice would log a second removal of the same line.
        if (!acc || !acc->active) throw UserError("Account not found.");
        // Goes by kind, so the drawer stays protected under whatever name it has been given.
        if (acc->kind == "cash")
            throw UserError("The Cash drawer is part of the system and cannot be removed.");
        // The row stays because transactions and day close checks refer to the account by id. The
        // balance is left as it is and goes into the audit entry.
        ex("UPDATE float_accounts SET active=0 WHERE id=?", {args.account_id});
        audit_approved(approver, args.username, "Float account removed",
                       acc->name + " (balance " + money(acc->balance) + ")");
        return true;
    });
}
const Operation<RemoveAccountArgs, bool> REMOVE_FLOAT_ACCOUNT{"remove_float_account",
                                                              remove_float_account_here};
struct RenameAccountArgs {
    static constexpr std::array<const char*, 3> kNames{"account_id", "new_name", "username"};
    static constexpr std::size_t kRequired = 2;
    std::int64_t account_id = 0;
    std::string new_name;
    std::string username;

    WireJson to_wire() const { return WireJson::array({account_id, new_name, username}); }
    static RenameAccountArgs from_wire(const WireArgs& a) {
        return {a.whole(0), a.text(1), a.text(2)};
    }
};

bool rename_float_account_here(const RenameAccountArgs& args) {
    std::string clean = trimmed(args.new_name);
    if (clean.empty()) throw UserError("Enter the new name.");
    return in_transaction([&] {
        auto acc = find_float_account(args.account_id);
        if (!acc) throw UserError("Account not found.");
        // The account itself is excepted, so changing only the letter case, such as "mtn" to
        // "MTN", is allowed.
        if (name_taken(clean, args.account_id))
            throw UserError("Another account already has that name.");
        ex("UPDATE float_accounts SET name=? WHERE id=?", {clean, args.account_id});
        // acc was read before the update and still holds the old name.
        log_audit(args.username, "Float account renamed", acc->name + " -> " + clean);
        return true;
    });
}
const Operation<RenameAccountArgs, bool> RENAME_FLOAT_ACCOUNT{"rename_float_account",
                                                              rename_float_account_here};
}  // namespace

// The plain lookup covers the usual case without a write transaction. Only when it finds nothing
// does the operation run, and that looks again before inserting.
std::int64_t cash_account_id() {
    if (auto id = find_cash_drawer()) return *id;
    return ENSURE_CASH_DRAWER({});
}

std::int64_t add_float_account(std::string_view name, const Value& opening,
                               std::string_view provider, std::string_view username) {
    return ADD_FLOAT_ACCOUNT({std::string(name), opening, std::string(provider),
                              std::string(username)});
}

bool rename_float_account(std::int64_t account_id, std::string_view new_name,
                          std::string_view username) {
    return RENAME_FLOAT_ACCOUNT({account_id, std::string(new_name), std::string(username)});
}

bool remove_float_account(std::int64_t account_id, const Approval& approval,
                          std::string_view username) {
    return REMOVE_FLOAT_ACCOUNT({account_id, std::string(username), approval});
}

std::vector<FloatAccount> list_float_accounts(bool include_cash) {
    // Called for its effect, not its result: the drawer exists before the query runs, even when
    // include_cash is false.
    cash_account_id();
    std::string sql = "SELECT * FROM float_accounts WHERE active=1";
    if (!include_cash) sql += " AND kind<>'cash'";
    // In descending order "efloat" comes before "cash", which puts the drawer last. A new kind
    // would be placed by its spelling too.
    sql += " ORDER BY kind DESC, name";
    std::vector<FloatAccount> out;
    for (const Row& r : q(sql)) out.push_back(account_of(r));
    return out;
}

// Does not filter on active; callers that must not touch a removed account test the flag
// themselves, as remove_float_account_here does.
std::optional<FloatAccount> find_float_account(std::int64_t account_id) {
    auto row = q1("SELECT * FROM float_accounts WHERE id=?", {account_id});
    if (!row) return std::nullopt;
    return account_of(*row);
}

}  // namespace duvarin
