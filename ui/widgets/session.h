#pragma once
// What the screen layer keeps for the signed-in person: in memory, except the parked
// sales, which this computer keeps in a file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/accounts/users.h"
#include "core/sales/cart_line.h"
#include "core/sales/parked_sales.h"

namespace duvarin {
class SellCatalogue;
}

namespace duvarin::ui {

// The receipt of the last completed sale, shown on the Sell tab until the next one.
struct LastReceipt {
    std::string text;
    std::string ref;
};

struct Session {
    std::optional<SessionUser> user;
    Cart cart;
    // Sales put aside to serve someone else first, oldest first; kept in `parked_file` on
    // this computer when it is set (the running program sets it; empty keeps them in memory).
    std::vector<ParkedSale> held;
    std::filesystem::path parked_file;
    std::optional<std::int64_t> active_tab_id;  // open tab or room folio being served
    // The served tab's label and its cart as taken up or last written to it: what the
    // cart holds beyond that would be lost by leaving the tab without holding it.
    std::string served_label;
    Cart served_cart;
    std::optional<LastReceipt> last_receipt;
    // The Sell tab's catalogue, kept over the rebuild that follows a sale (with that
    // sale's stock taken off) so the till is ready at once; any other build reads the
    // products again.
    std::shared_ptr<SellCatalogue> kept_catalogue;
    // The catalogue the Sell tab shows now: a return on another tab puts its goods back
    // there, since the Sell tab is never built again while the page stands.
    std::weak_ptr<SellCatalogue> shown_catalogue;
    // The best sellers of the quick-tap box, ranked once a day: ranking every sale line
    // takes about a second on a large shop.
    std::string top_sellers_day;
    std::vector<std::int64_t> top_sellers;
    bool open_cashup_tab = false;  // one-shot: the dashboard opens its day close

    // A new person at the till: the cart goes and no tab is served any more. The tab's
    // stored cart and the parked sales stay.
    void hand_over(std::optional<SessionUser> next) {
        user = std::move(next);
        cart.clear();
        end_serving();
    }

    // Takes up a tab: the cart becomes a copy of its items.
    void serve(std::int64_t tab_id, std::string label, const Cart& items) {
        active_tab_id = tab_id;
        served_label = std::move(label);
        served_cart = items;
        cart = items;
    }
    // No tab is served any more; the cart is left to the caller.
    void end_serving() {
        active_tab_id.reset();
        served_label.clear();
        served_cart.clear();
    }
};

}  // namespace duvarin::ui
