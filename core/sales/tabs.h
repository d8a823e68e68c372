#pragma once
// Open tabs (restaurant tables, bar tabs, room folios) held in the database so every
// till sees them, and the hotel's rooms.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/sales/cart_line.h"
#include "core/sales/sale.h"
#include "core/store/value.h"

namespace duvarin {

struct TabRecord {
    std::int64_t id = 0;
    std::string label;
    std::string tab_kind;
    std::string cart;  // as stored
    std::string staff;
    std::string customer;
    std::optional<std::int64_t> room_id;
    std::string opened_at;
    Cart items;  // the cart decoded; empty when it cannot be read
    double total = 0;
};

std::int64_t open_tab(const std::string& label, const Cart& cart = {},
                      const std::string& tab_kind = "Table", const std::string& staff = "",
                      const std::string& customer = "Walk-in",
                      std::optional<std::int64_t> room_id = std::nullopt);
// Oldest first; only tabs of that kind when one is given.
std::vector<TabRecord> list_tabs(const std::optional<std::string>& tab_kind = std::nullopt);
std::optional<TabRecord> get_tab(std::int64_t tab_id);
// Replaces the cart; staff and customer change only when given.
void update_tab(std::int64_t tab_id, const Cart& cart,
                const std::optional<std::string>& staff = std::nullopt,
                const std::optional<std::string>& customer = std::nullopt);
void delete_tab(std::int64_t tab_id);
// Writes the cart to the tab when it is still open, in one transaction; false, with
// nothing written, when another till has settled or discarded it meanwhile.
bool hold_tab(std::int64_t tab_id, const Cart& cart);

// Completes the tab as one sale, frees its room for cleaning and closes it. Throws
// UserError "That tab is no longer open." or "This tab is empty."; a failed sale leaves
// the tab open.
struct SettleDetails {
    std::string method = label_of(PaymentMethod::Cash);
    Value paid = 0.0;
    std::string served_by;
    Value order_disc = 0.0;
    std::string momo_provider;
    std::string momo_ref;
};
SaleResult settle_tab(std::int64_t tab_id, const SettleDetails& details);

std::int64_t add_room(const std::string& number, const std::string& room_type,
                      const Value& nightly_rate);
// Ordered by number as text ("10" before "2").
Rows list_rooms(bool active_only = true);
std::optional<Row> get_room(std::int64_t room_id);
void set_room_status(std::int64_t room_id, const std::string& status);

// Opens a room folio charged with the nights and marks the room occupied. Throws
// UserError "Room not found." or "That room is already occupied.".
std::int64_t check_in(std::int64_t room_id, const std::string& guest, const Value& nights,
                      const std::string& staff = "");

// What the Tables tab shows: the open tables and bar tabs, oldest first.
struct TablesView {
    std::vector<TabRecord> tables;
    std::string currency;
};
TablesView load_tables_view();

// What the Rooms tab shows: the active rooms by number as text.
struct RoomsView {
    Rows rooms;
    std::string currency;
};
RoomsView load_rooms_view();

}  // namespace duvarin
