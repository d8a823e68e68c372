#pragma once
// The agent's accounts: the Cash drawer and the e-float lines, with their balances.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accounts/approval.h"
#include "core/store/value.h"

namespace duvarin {

struct FloatAccount {
    std::int64_t id = 0;
    std::string name;
    std::string kind;  // "cash" for the Cash drawer, else "efloat"
    double balance = 0;
    bool active = true;
    std::string provider;  // one of FLOAT_PROVIDERS or empty; picks the commission table
};

// The Cash drawer's id; the drawer is created (empty) when there is none.
std::int64_t cash_account_id();

// Adds an e-float line; the opening balance (null or blank is 0) is recorded as an
// adjustment. Audited "Float account added" with the balance by `username`. Returns the id.
std::int64_t add_float_account(std::string_view name, const Value& opening = Value(),
                               std::string_view provider = "", std::string_view username = "");

// Audited "Float account renamed" by `username`.
bool rename_float_account(std::int64_t account_id, std::string_view new_name,
                          std::string_view username = "");

// Needs a manager's approval: marks the account removed (its row, balance and history
// stay) and writes the audit entry with who asked and who approved.
bool remove_float_account(std::int64_t account_id, const Approval& approval,
                          std::string_view username = "");

// The active accounts: e-float lines by name, then the Cash drawer.
std::vector<FloatAccount> list_float_accounts(bool include_cash = true);

// The account with this id, removed or not.
std::optional<FloatAccount> find_float_account(std::int64_t account_id);

}  // namespace duvarin
