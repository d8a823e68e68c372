/*
 * Stores open tabs as rows holding their cart as JSON, and moves them through their life: opened,
 * updated, then settled into a sale or deleted. A hotel stay is a tab too, linked to its room by
 * room_id, so check-in and settling change the tab and the room's status together. Holding,
 * settling and checking in are each declared as an operation: the public function packs its
 * arguments into a struct, and the matching *_here function does the work in one transaction.
 */
#include "core/sales/tabs.h"

#include <array>
#include <cmath>

#include "core/sales/cart_json.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/settings.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// Builds the record from a row, with room_id left empty when the column is NULL. The total isn't
// stored: it is summed from the decoded cart on each read, so a cart that decodes to nothing gives
// 0.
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
    // A line without a line_total key counts as 0: lines of 12 and 8 plus one without the key make
    // 20.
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
    // With neither name given, only the cart column is written.
    if (!staff && !customer) {
        ex("UPDATE open_tabs SET cart=? WHERE id=?", {cart_to_json(cart), tab_id});
        return;
    }
    // An absent staff or customer is bound as NULL, and COALESCE then keeps the column's present
    // value.
    ex("UPDATE open_tabs SET cart=?, staff=COALESCE(?, staff), customer=COALESCE(?, customer) "
       "WHERE id=?",
       {cart_to_json(cart), staff, customer, tab_id});
}

void delete_tab(std::int64_t tab_id) { ex("DELETE FROM open_tabs WHERE id=?", {tab_id}); }

namespace {
// The wire form is positional: kNames, to_wire and the indexes in from_wire must keep the same
// order, here and in the other argument structs below.
struct HoldTabArgs {
    static constexpr std::array<const char*, 2> kNames{"tab_id", "cart"};
    static constexpr std::size_t kRequired = 2;
    std::int64_t tab_id = 0;
    Cart cart;

    WireJson to_wire() const {
        return WireJson::array({tab_id, WireJson(cart_to_json_value(cart))});
    }
    static HoldTabArgs from_wire(const WireArgs& a) { return {a.whole(0), cart_from_wire(a, 1)}; }
};

// The check and the write in one transaction: a tab settled on another till in between
// is never brought back half-written, and the caller learns the order was not kept.
bool hold_tab_here(const HoldTabArgs& args) {
    Transaction tx;
    // An UPDATE on a missing id would change no row without complaint, so this lookup is what
    // tells the caller the tab is gone.
    if (!q1("SELECT id FROM open_tabs WHERE id=?", {args.tab_id})) return false;
    update_tab(args.tab_id, args.cart);
    tx.commit();
    return true;
}
const Operation<HoldTabArgs, bool> HOLD_TAB{"hold_tab", hold_tab_here};
}  // namespace

bool hold_tab(std::int64_t tab_id, const Cart& cart) { return HOLD_TAB({tab_id, cart}); }

namespace {
// Arguments for settling a tab. They carry no cart, customer or staff: settle_tab_here takes those
// from the stored tab.
struct SettleTabArgs {
    static constexpr std::array<const char*, 7> kNames{
        "tab_id", "method", "paid", "served_by", "order_disc", "momo_provider", "momo_ref"};
    static constexpr std::size_t kRequired = 4;
    std::int64_t tab_id = 0;
    SettleDetails d;

    WireJson to_wire() const {
        return WireJson::array({tab_id, d.method, value_to_wire(d.paid), d.served_by,
                                value_to_wire(d.order_disc), d.momo_provider, d.momo_ref});
    }
    static SettleTabArgs from_wire(const WireArgs& a) {
        SettleTabArgs r;
        r.tab_id = a.whole(0);
        r.d.method = a.text(1);
        r.d.paid = a.value(2);
        r.d.served_by = a.text(3);
        // The discount falls back to 0.0 here, and the next line checks it while the arguments are
        // still being decoded, before settle_tab_here can run.
        r.d.order_disc = a.value(4, 0.0);
        refuse_unapproved_discount(r.d.order_disc);
        r.d.momo_provider = a.text(5);
        r.d.momo_ref = a.text(6);
        return r;
    }
};

// Reads the tab, records the sale, frees the room and deletes the tab in one transaction. Because
// the tab is looked up again inside it, a second settle of the same tab finds no row and throws
// instead of selling the goods twice.
SaleResult settle_tab_here(const SettleTabArgs& args) {
    const std::int64_t tab_id = args.tab_id;
    const SettleDetails& d = args.d;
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
    // Must come before the room and tab changes: when it throws, neither the delete nor the commit
    // is reached, so the tab stays open.
    SaleResult result = complete_sale(tab->items, sale);
    // Tabs opened without a room, such as tables, skip this.
    if (tab->room_id) set_room_status(*tab->room_id, "Needs cleaning");
    delete_tab(tab_id);
    tx.commit();
    return result;
}
const Operation<SettleTabArgs, SaleResult> SETTLE_TAB{"settle_tab", settle_tab_here};
}  // namespace

SaleResult settle_tab(std::int64_t tab_id, const SettleDetails& d) {
    return SETTLE_TAB({tab_id, d});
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

// Writes the status as given, without checking it against a list. Check-in compares it with
// "Occupied" exactly, so spelling and letter case matter.
void set_room_status(std::int64_t room_id, const std::string& status) {
    ex("UPDATE rooms SET status=? WHERE id=?", {status, room_id});
}

namespace {
struct CheckInArgs {
    static constexpr std::array<const char*, 4> kNames{"room_id", "guest", "nights", "staff"};
    static constexpr std::size_t kRequired = 3;
    std::int64_t room_id = 0;
    std::string guest;
    Value nights;
    std::string staff;

    WireJson to_wire() const {
        return WireJson::array({room_id, guest, value_to_wire(nights), staff});
    }
    static CheckInArgs from_wire(const WireArgs& a) {
        return {a.whole(0), a.text(1), a.value(2), a.text(3)};
    }
};

// The room's status is read and set in one transaction: two tills can never check two
// guests into one room.
std::int64_t check_in_here(const CheckInArgs& args) {
    const std::int64_t room_id = args.room_id;
    const std::string& guest_in = args.guest;
    const Value& nights_in = args.nights;
    const std::string& staff = args.staff;
    Transaction tx;
    auto room = get_room(room_id);
    if (!room) throw UserError("Room not found.");
    // Only "Occupied" refuses a guest; any other status, "Needs cleaning" included, lets the
    // check-in go on.
    if (room->text("status") == "Occupied") throw UserError("That room is already occupied.");
    double n = nights_in.real(1.0);
    // Part nights are dropped and the least is one: 2.9 becomes 2, while 0 and -3 become 1. The
    // finite test comes first because converting NaN or infinity to an integer is undefined.
    long long nights = std::isfinite(n) ? std::max(1LL, static_cast<long long>(n)) : 1;
    double rate = room->real("nightly_rate", 0.0);
    std::string number = room->text("number");
    std::string guest = guest_in.empty() ? "Guest" : guest_in;

    CartLine line;
    // The keys mark which fields the line carries. kLineTotal matters when the tab is read back,
    // since tab_of adds only lines that have it. The product id and VAT fields are marked too but
    // keep their defaults, as a room charge is not tied to a product here.
    line.keys = CartLine::kProductId | CartLine::kProductName | CartLine::kUnit | CartLine::kQty |
                CartLine::kUnitPrice | CartLine::kLineTotal | CartLine::kVatApplicable;
    line.product_name = "Room " + number + " — " + room->text("room_type") + " (" +
                        std::to_string(nights) + " night(s))";
    line.unit = "night";
    line.qty = static_cast<double>(nights);
    line.unit_price = rate;
    // Three nights at 80 are charged as 240, in a single line with quantity 3.
    line.line_total = rate * static_cast<double>(nights);

    // The room_id stored with the tab is what later lets settling find the room and set it to
    // "Needs cleaning". The folio and the "Occupied" status are committed together, so neither
    // exists without the other.
    std::int64_t tab_id = open_tab("Room " + number + " — " + guest, {line}, "Room", staff, guest,
                                   room_id);
    set_room_status(room_id, "Occupied");
    tx.commit();
    return tab_id;
}
const Operation<CheckInArgs, std::int64_t> CHECK_IN{"check_in", check_in_here};
}  // namespace

std::int64_t check_in(std::int64_t room_id, const std::string& guest, const Value& nights,
                      const std::string& staff) {
    return CHECK_IN({room_id, guest, nights, staff});
}

TablesView load_tables_view() {
    // Asking for the "Table" kind keeps room folios, which are opened as "Room", out of this view.
    return {list_tabs("Table"), get_setting("currency", DEFAULT_CURRENCY)};
}

RoomsView load_rooms_view() {
    return {list_rooms(), get_setting("currency", DEFAULT_CURRENCY)};
}

}  // namespace duvarin
