#pragma once
// At a till's start: what became of the calls it was still waiting on when its program
// stopped (in_doubt_calls.h), asked of the Main till by request id.
#include <optional>
#include <string>
#include <vector>

#include "core/sales/cart_line.h"

namespace duvarin {

struct LeftInDoubt {
    enum class State { Done, NotDone, Unknown };
    State state = State::Unknown;
    std::string fn;
    bool sale = false;               // a sale, a checkout or a settled table
    std::optional<std::string> ref;  // the sale recorded
    Cart cart;                       // the lines of a sale not recorded, to ring again
    bool from_tab = false;           // a table's or room's order: it is still open there
};

// Asks about each call left by a program no longer running and forgets the ones answered.
// Throws NetworkError when the Main till cannot be asked; those calls stay kept.
std::vector<LeftInDoubt> settle_left_in_doubt();

// What the cashier is told; `cart_back` when the lines were put back in the cart.
std::string left_in_doubt_text(const LeftInDoubt& call, bool cart_back);

}  // namespace duvarin
