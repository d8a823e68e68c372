#pragma once
// The three small ledgers the owner keeps by hand for the balance sheet: fixed assets,
// liabilities (loans and creditors) and capital put in or drawn out.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/store/value.h"

namespace duvarin {

inline constexpr std::array<const char*, 2> CAPITAL_KINDS = {"Capital in", "Drawing"};

// An entry checked and ready to store: what a confirmation names before it is stored.
struct LedgerEntry {
    std::string name;  // the asset or creditor; empty for a capital movement
    std::string kind;  // "Loan" or the liability's kind; "Capital in" or "Drawing"
    double amount = 0;
};

// The checks the additions below make, without storing anything. Amounts are numbers or
// typed text (thousands commas taken); blank is 0 where the ledger allows it. Each
// refusal is a UserError naming the field.
LedgerEntry check_fixed_asset(std::string_view name, const Value& cost);
LedgerEntry check_liability(std::string_view name, const Value& amount,
                            std::string_view kind = "Loan");
LedgerEntry check_capital_txn(std::string_view kind, const Value& amount);

// Each returns the new row's id.
std::int64_t add_fixed_asset(std::string_view name, const Value& cost, std::string_view notes = "");
std::int64_t add_liability(std::string_view name, const Value& amount,
                           std::string_view kind = "Loan", std::string_view notes = "");
std::int64_t add_capital_txn(std::string_view kind, const Value& amount,
                             std::string_view notes = "");

enum class Ledger { FixedAsset, Liability, Capital };

// Takes one entry off the balance sheet with an audit entry of what it was, in one
// transaction: a fixed asset or liability is marked inactive (its history stays); a
// capital movement, which has no such mark, is deleted and its audit entry keeps all of
// it. An entry already gone is refused with "That entry is no longer on the balance sheet.".
void remove_ledger_entry(Ledger ledger, std::int64_t id, std::string_view username);

}  // namespace duvarin
