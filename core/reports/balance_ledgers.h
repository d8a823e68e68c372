#pragma once
// The three small ledgers the owner keeps by hand for the balance sheet: fixed assets,
// liabilities (loans and creditors) and capital put in or drawn out.
#include <array>
#include <cstdint>
#include <string_view>

#include "store/value.h"

namespace duvarin {

inline constexpr std::array<const char*, 2> CAPITAL_KINDS = {"Capital in", "Drawing"};

// Each returns the new row's id. Amounts are numbers or number text; blank is 0.
std::int64_t add_fixed_asset(std::string_view name, const Value& cost, std::string_view notes = "");
std::int64_t add_liability(std::string_view name, const Value& amount,
                           std::string_view kind = "Loan", std::string_view notes = "");
std::int64_t add_capital_txn(std::string_view kind, const Value& amount,
                             std::string_view notes = "");

}  // namespace duvarin
