#include "sales/tabs.h"

#include <cmath>

#include "network/forwarded_calls.h"
#include "store/clock.h"
#include "store/db.h"
#include "store/errors.h"
#include "store/money.h"
#include "store/transaction.h"

namespace duvarin {

namespace {
TabRecord tab_of(const Row& r) {
    TabRecord t;
    t.id = r.integer("id");
    t.label = r.text("label");
    t.tab_kind = r.text("tab_kind");
    t.cart = r.text("cart");
    t.staff = r.text("staff");
    t.customer = r.text("customer");
    if (!r.is_null("room_id")) t.room_id = r.integer("room_id");
    t.opened_at = r.text("opened_at");
    t.items = cart_from_json_or_empty(t.cart);
    for (const CartLine& l : t.items) t.total += l.has(CartLine::kLineTotal) ? l.line_total : 0;
    return t;
}
}  // namespace

std::int64_t open_tab(const std::string& label, const Cart& cart, const std::string& tab_kind,
                      const std::string& staff, const std::string& customer,
                      std::optional<std::int64_t> room_id) {
    return *ex("INSERT INTO open_tabs(label, tab_kind, cart, staff, customer, room_id, opened_at) "
               "VALUES(?,?,?,?,?,?,?)",
               {label, tab_kind, cart_to_json(cart), staff, customer, room_id, clock::now()});
}

std::vector<TabRecord> list_tabs(const std::optional<std::string>& tab_kind) {
    Rows rows = tab_kind ? q("SELECT * FROM open_tabs WHERE tab_kind=? ORDER BY id", {*tab_kind})
                         : q("SELECT * FROM open_tabs ORDER BY id");
    std::vector<TabRecord> out;
    for (const Row& r : rows) out.push_back(tab_of(r));
    return out;
}

std::optional<TabRecord> get_tab(std::int64_t tab_id) {
    auto r = q1("SELECT * FROM open_tabs WHERE id=?", {tab_id});
    if (!r) return std::nullopt;
    return tab_of(*r);
}

void update_tab(std::int64_t tab_id, const Cart& cart, const std::optional<std::string>& staff,
                const std::optional<std::string>& customer) {
    if (!staff && !customer) {
        ex("UPDATE open_tabs SET cart=? WHERE id=?", {cart_to_json(cart), tab_id});
        return;
    }
    ex("UPDATE open_tabs SET cart=?, staff=COALESCE(?, staff), customer=COALESCE(?, customer) "
       "WHERE id=?",
       {cart_to_json(cart), staff, customer, tab_id});
}

void delete_tab(std::int64_t tab_id) { ex("DELETE FROM open_tabs WHERE id=?", {tab_id}); }

SaleResult settle_tab(std::int64_t tab_id, const SettleDetails& d) {
    if (is_client()) return forward_settle_tab(tab_id, d);
    Transaction tx;
    auto tab = get_tab(tab_id);
    if (!tab) throw UserError("That tab is no longer open.");
    if (tab->items.empty()) throw UserError("This tab is empty.");
    SaleDetails sale;
    sale.customer_name = tab->customer.empty() ? "Walk-in" : tab->customer;
    sale.method = d.method;
    sale.paid = d.paid;
    sale.served_by = d.served_by;
    sale.order_disc = d.order_disc;
    sale.momo_provider = d.momo_provider;
    sale.momo_ref = d.momo_ref;
    sale.staff = tab->staff;
    SaleResult result = complete_sale(tab->items, sale);
    if (tab->room_id) set_room_status(*tab->room_id, "Needs cleaning");
    delete_tab(tab_id);
    tx.commit();
    return result;
}

std::int64_t add_room(const std::string& number, const std::string& room_type,
                      const Value& nightly_rate) {
    return *ex("INSERT INTO rooms(number, room_type, nightly_rate, status, active) "
               "VALUES(?, ?, ?, 'Vacant', 1)",
               {number, room_type, nightly_rate.real(0.0)});
}

Rows list_rooms(bool active_only) {
    return active_only ? q("SELECT * FROM rooms WHERE active=1 ORDER BY CAST(number AS TEXT)")
                       : q("SELECT * FROM rooms ORDER BY CAST(number AS TEXT)");
}

std::optional<Row> get_room(std::int64_t room_id) {
    return q1("SELECT * FROM rooms WHERE id=?", {room_id});
}

void set_room_status(std::int64_t room_id, const std::string& status) {
    ex("UPDATE rooms SET status=? WHERE id=?", {status, room_id});
}

std::int64_t check_in(std::int64_t room_id, const std::string& guest_in, const Value& nights_in,
                      const std::string& staff) {
    Transaction tx;
    auto room = get_room(room_id);
    if (!room) throw UserError("Room not found.");
    if (room->text("status") == "Occupied") throw UserError("That room is already occupied.");
    double n = nights_in.real(1.0);
    long long nights = std::isfinite(n) ? std::max(1LL, static_cast<long long>(n)) : 1;
    double rate = room->real("nightly_rate", 0.0);
    std::string number = room->text("number");
    std::string guest = guest_in.empty() ? "Guest" : guest_in;

    CartLine line;
    line.keys = CartLine::kProductId | CartLine::kProductName | CartLine::kUnit | CartLine::kQty |
                CartLine::kUnitPrice | CartLine::kLineTotal | CartLine::kVatApplicable;
    line.product_name = "Room " + number + " — " + room->text("room_type") + " (" +
                        std::to_string(nights) + " night(s))";
    line.unit = "night";
    line.qty = static_cast<double>(nights);
    line.unit_price = rate;
    line.line_total = rate * static_cast<double>(nights);

    std::int64_t tab_id = open_tab("Room " + number + " — " + guest, {line}, "Room", staff, guest,
                                   room_id);
    set_room_status(room_id, "Occupied");
    tx.commit();
    return tab_id;
}

}  // namespace duvarin
