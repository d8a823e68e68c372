#pragma once
// What the screen layer keeps in memory for the signed-in person: nothing of it is stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounts/users.h"
#include "sales/cart_line.h"

namespace duvarin::ui {

// A sale put aside at the till to serve someone else first.
struct ParkedSale {
    std::string customer;  // "Walk-in" when none was typed
    Cart cart;
    std::string label;  // "{HH:MM} · {n} item(s)"
};

struct Session {
    std::optional<SessionUser> user;
    Cart cart;
    std::vector<ParkedSale> held;
    std::optional<std::int64_t> active_tab_id;  // open tab or room folio being served
    std::optional<std::string> last_receipt;
    bool open_cashup_tab = false;  // one-shot: the dashboard opens its day close

    // A new person at the till: the cart goes and no tab is served any more. The tab's
    // stored cart and the parked sales stay.
    void hand_over(std::optional<SessionUser> next) {
        user = std::move(next);
        cart.clear();
        active_tab_id.reset();
    }
};

}  // namespace duvarin::ui
