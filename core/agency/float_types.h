#pragma once
// The agent's providers and transaction types, and what each type does to the balances.
#include <array>
#include <string_view>

namespace duvarin {

inline constexpr std::array<const char*, 3> FLOAT_PROVIDERS = {"MTN", "Airtel", "Bank / other"};

inline constexpr std::array<const char*, 6> FLOAT_TXN_TYPES = {
    "Customer deposit (cash in)", "Customer withdrawal (cash out)",
    "Buy float (top-up)",         "Sell float",
    "Commission received",        "Adjustment (+/-)"};

inline constexpr const char* ADJUSTMENT_TYPE = "Adjustment (+/-)";

// A type is known by how its text begins (letter case aside, as the reports match it);
// any other text is an adjustment.
enum class FloatMove { Deposit, Withdrawal, BuyFloat, SellFloat, Commission, Adjustment };

FloatMove float_move(std::string_view txn_type);

// The change to the chosen account and to the Cash drawer for an amount.
struct FloatEffect {
    double account = 0;
    double drawer = 0;
};
FloatEffect float_effect(FloatMove move, double amount);

}  // namespace duvarin
