#include "core/agency/float_accounts.h"

#include <array>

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
    std::string wanted = lower_ascii(name);
    for (const Row& r : q("SELECT id, name FROM float_accounts WHERE active=1"))
        if (r.integer("id") != except && lower_ascii(r.text("name")) == wanted) return true;
    return false;
}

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
    static constexpr std::array<const char*, 3> kNames{"name", "opening", "provider"};
    static constexpr std::size_t kRequired = 1;
    std::string name;
    Value opening;
    std::string provider;

    WireJson to_wire() const { return WireJson::array({name, value_to_wire(opening), provider}); }
    static AddAccountArgs from_wire(const WireArgs& a) {
        return {a.text(0), a.value(1), a.text(2)};
    }
};

std::int64_t add_float_account_here(const AddAccountArgs& args) {
    std::string clean = trimmed(args.name);
    if (clean.empty()) throw UserError("Enter the account name.");
    double balance = read_amount(args.opening, "Enter the opening balance as a number.");
    const std::string& provider = args.provider;
    return in_transaction([&] {
        if (name_taken(clean, 0))
            throw UserError("An account called '" + clean + "' already exists.");
        std::string lower = lower_ascii(clean);
        if (lower.find("cash") != std::string::npos && lower.find("drawer") != std::string::npos)
            throw UserError(
                "The Cash drawer already exists — it is created automatically. Add only your "
                "e-float lines here.");
        if (balance < 0) throw UserError("The opening balance cannot be below 0.");
        std::int64_t id =
            *ex("INSERT INTO float_accounts(name, kind, balance, active, provider) "
                "VALUES(?, 'efloat', ?, 1, ?)",
                {clean, balance, trimmed(provider)});
        if (balance != 0)
            write_float_txn(
                {clock::now(), id, clean, ADJUSTMENT_TYPE, balance, 0, "", "Opening balance", ""});
        return id;
    });
}
const Operation<AddAccountArgs, std::int64_t> ADD_FLOAT_ACCOUNT{"add_float_account",
                                                                add_float_account_here};

struct RemoveAccountArgs {
    static constexpr std::array<const char*, 2> kNames{"account_id", "username"};
    static constexpr std::size_t kRequired = 1;
    std::int64_t account_id = 0;
    std::string username;

    WireJson to_wire() const { return WireJson::array({account_id, username}); }
    static RemoveAccountArgs from_wire(const WireArgs& a) { return {a.whole(0), a.text(1)}; }
};

bool remove_float_account_here(const RemoveAccountArgs& args) {
    return in_transaction([&] {
        auto acc = find_float_account(args.account_id);
        // Removing twice would log a second removal of the same line.
        if (!acc || !acc->active) throw UserError("Account not found.");
        if (acc->kind == "cash")
            throw UserError("The Cash drawer is part of the system and cannot be removed.");
        ex("UPDATE float_accounts SET active=0 WHERE id=?", {args.account_id});
        log_audit(args.username, "Float account removed",
                  acc->name + " (balance " + money(acc->balance) + ")");
        return true;
    });
}
const Operation<RemoveAccountArgs, bool> REMOVE_FLOAT_ACCOUNT{"remove_float_account",
                                                              remove_float_account_here};
}  // namespace

std::int64_t cash_account_id() {
    if (auto id = find_cash_drawer()) return *id;
    return ENSURE_CASH_DRAWER({});
}

std::int64_t add_float_account(std::string_view name, const Value& opening,
                               std::string_view provider) {
    return ADD_FLOAT_ACCOUNT({std::string(name), opening, std::string(provider)});
}

bool rename_float_account(std::int64_t account_id, std::string_view new_name) {
    std::string clean = trimmed(new_name);
    if (clean.empty()) throw UserError("Enter the new name.");
    if (!find_float_account(account_id)) throw UserError("Account not found.");
    if (name_taken(clean, account_id)) throw UserError("Another account already has that name.");
    ex("UPDATE float_accounts SET name=? WHERE id=?", {clean, account_id});
    return true;
}

bool remove_float_account(std::int64_t account_id, std::string_view username) {
    return REMOVE_FLOAT_ACCOUNT({account_id, std::string(username)});
}

std::vector<FloatAccount> list_float_accounts(bool include_cash) {
    cash_account_id();
    std::string sql = "SELECT * FROM float_accounts WHERE active=1";
    if (!include_cash) sql += " AND kind<>'cash'";
    sql += " ORDER BY kind DESC, name";
    std::vector<FloatAccount> out;
    for (const Row& r : q(sql)) out.push_back(account_of(r));
    return out;
}

std::optional<FloatAccount> find_float_account(std::int64_t account_id) {
    auto row = q1("SELECT * FROM float_accounts WHERE id=?", {account_id});
    if (!row) return std::nullopt;
    return account_of(*row);
}

}  // namespace duvarin
