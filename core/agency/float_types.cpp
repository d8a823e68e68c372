/*
 * Classifies a transaction type by its opening words, then turns the move and amount into signed
 * changes for the account and the drawer.
 */
#include "core/agency/float_types.h"

#include "core/store/text.h"

namespace duvarin {

FloatMove float_move(std::string_view txn_type) {
    struct Prefix {
        const char* text;
        FloatMove move;
    };
    static constexpr Prefix prefixes[] = {
        {"Customer deposit", FloatMove::Deposit},
        {"Customer withdrawal", FloatMove::Withdrawal},
        {"Buy float", FloatMove::BuyFloat},
        {"Sell float", FloatMove::SellFloat},
        {"Commission received", FloatMove::Commission},
    };
    for (const auto& p : prefixes)
        if (starts_with_nocase(txn_type, p.text)) return p.move;
    return FloatMove::Adjustment;
}

// A deposit of 500 gives {-500, 500}, since float goes out and cash comes in; a withdrawal gives
// {500, -500}. Commission and adjustments leave the drawer alone.
FloatEffect float_effect(FloatMove move, double amount) {
    switch (move) {
        case FloatMove::Deposit:
        case FloatMove::SellFloat:
            return {-amount, amount};
        case FloatMove::Withdrawal:
        case FloatMove::BuyFloat:
            return {amount, -amount};
        case FloatMove::Commission:
        case FloatMove::Adjustment:
            return {amount, 0};
    }
    return {amount, 0};
}

}  // namespace duvarin
