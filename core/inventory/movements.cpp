/*
 * Records manual stock adjustments and reads the movement log back. Typed text is read as a number
 * by adjust_stock, which passes it to ADJUST_STOCK; the handler gives it the sign of its type,
 * asks for approval when the stock going out is worth too much, then changes products.stock_qty
 * and adds the stock_adjustments row in one transaction. The notice, the approval preview and the
 * handler share recorded_quantity, so what the form announces matches what is logged. Reading goes
 * through movements_page, which walks the log downwards by id.
 */
#include "core/inventory/movements.h"

#include <algorithm>
#include <cmath>

#include "core/accounts/approval.h"
#include "core/inventory/write_off_limit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// The braces fill MovementLine by position, so this order must follow its fields. The quantity is
// read twice, as a number and as the stored text.
MovementLine line_of(const Row& r) {
    return {r.integer("id"),        r.text("adj_date"), r.text("product_name"),
            r.text("adj_type"),     r.real("qty"),      r.get("qty").text(),
            r.text("notes")};
}

// Ends in a space so that a WHERE or ORDER BY can be appended; line_of reads these columns by
// name.
constexpr const char* kLineColumns =
    "SELECT id, adj_date, product_name, adj_type, qty, notes FROM stock_adjustments ";

// Fields travel by position, so kNames, to_wire and from_wire must keep one order. The approval
// takes two places, 4 and 5, which puts username at 6.
struct AdjustStockArgs {
    static constexpr std::array<const char*, 7> kNames{
        "product_id", "adj_type", "qty", "notes", "approver", "approver_secret", "username"};
    static constexpr std::size_t kRequired = 3;
    std::int64_t product_id = 0;
    std::string adj_type;
    double qty = 0;
    std::string notes;
    Approval approval;
    std::string username;

    WireJson to_wire() const {
        return WireJson::array(
            {product_id, adj_type, qty, notes, approval.username, approval.secret, username});
    }
    static AdjustStockArgs from_wire(const WireArgs& a) {
        return {a.whole(0), a.text(1), a.number(2), a.text(3), approval_from_wire(a, 4),
                a.text(6)};
    }
};

// What taking `qty` (below 0) of the product out is worth at its cost price.
double value_taken_out(std::int64_t product_id, double qty) {
    // The minus turns the outgoing quantity into a positive value: -4 at a cost of 2500 is worth
    // 10000. An unknown product is worth 0 here and is refused later, inside the transaction.
    auto row = q1("SELECT cost_price FROM products WHERE id=?", {product_id});
    return row ? -qty * row->real("cost_price") : 0;
}

// The name must match exactly, letter case included. The reference points into the constant table,
// so it stays valid after the return.
const AdjustmentType& adjustment_type(const std::string& type) {
    auto it = std::find_if(ADJUSTMENT_TYPES.begin(), ADJUSTMENT_TYPES.end(),
                           [&](const AdjustmentType& t) { return type == t.name; });
    if (it == ADJUSTMENT_TYPES.end()) throw UserError("Choose a movement type from the list.");
    return *it;
}

// One statement raises or lowers the stock under the write lock, so a sale committed a
// moment ago on another till is never overwritten by a figure read before it.
void adjust_stock_here(const AdjustStockArgs& a) {
    // Must come before the zero test: NaN does not equal 0 and would pass on to the database.
    if (!std::isfinite(a.qty)) throw UserError("Qty (+/-) must be a number, like 5 or -2.");
    // Signed here too, so a call forwarded from another till follows the same table.
    const double qty = recorded_quantity(a.adj_type, a.qty);
    // Leaves before the transaction opens, so a movement of 0 gets no log row.
    if (qty == 0) return;
    // Stock worth more than the limit leaves the books only with a manager's approval.
    std::optional<SessionUser> approver;
    // The whole quantity is valued, even when less is in stock: taking out 10 at a cost of 2500
    // counts as 25000 with only 3 on hand.
    const double value = qty < 0 ? value_taken_out(a.product_id, qty) : 0;
    if (write_off_needs_approval(value)) approver = check_approval(a.approval);
    Transaction tx;
    // The active flag is not looked at, so a deactivated product can still be adjusted. The name
    // is copied into the log row.
    auto product = q1("SELECT name FROM products WHERE id=?", {a.product_id});
    if (!product) throw UserError("Product not found.");
    // Set only when the value needed approval; smaller movements leave just their log row.
    if (approver)
        audit_approved(*approver, a.username, "Stock written off",
                       product->text("name") + ": " + signed_qty_text(qty) + " (" + a.adj_type +
                           "), worth " + money(value) + " at cost");
    // A missing stock figure counts as 0, and the result is held at 0: 3 on hand less 5 stores 0,
    // not -2.
    ex("UPDATE products SET stock_qty = MAX(0, COALESCE(stock_qty, 0) + ?) WHERE id=?",
       {qty, a.product_id});
    // The full quantity, also when the stock was held at 0: the log shows what was done.
    ex("INSERT INTO stock_adjustments(product_id, product_name, adj_date, adj_type, qty, notes, "
       "created_at) VALUES(?, ?, ?, ?, ?, ?, ?)",
       {a.product_id, product->text("name"), clock::today(), a.adj_type, qty, a.notes,
        clock::now()});
    tx.commit();
}
const Operation<AdjustStockArgs, void> ADJUST_STOCK{"adjust_stock", adjust_stock_here};
}  // namespace

std::vector<ProductChoice> active_product_choices() {
    std::vector<ProductChoice> out;
    // In the order of the name index (letter case ignored): no sort of the whole catalogue.
    for (const Row& r :
         q("SELECT id, name FROM products WHERE active=1 ORDER BY name COLLATE NOCASE, id"))
        out.push_back({r.integer("id"), r.text("name")});
    return out;
}

std::vector<MovementLine> latest_movements() {
    // By the row id, newest first: the key's own order, so a million rows cost nothing.
    return movements_page(std::nullopt, MOVEMENT_LOG_SIZE);
}

MovementsView load_movements_view() {
    // Declared before the reads and alive until the return, so products and movements are both
    // read while it is held.
    ReadSnapshot same_moment;
    MovementsView v;
    v.products = active_product_choices();
    v.latest = latest_movements();
    for (const AdjustmentType& t : ADJUSTMENT_TYPES) v.types.emplace_back(t.name);
    return v;
}

std::string signed_qty_text(double qty) {
    std::string s = qty_text(qty);
    return qty > 0 ? "+" + s : s;
}

// Applying it twice changes nothing: an outgoing type gives -5 for both 5 and -5. The handler can
// therefore sign a figure that already has its sign.
double recorded_quantity(const std::string& adj_type, double typed) {
    switch (adjustment_type(adj_type).direction) {
        case StockDirection::In:
            return std::fabs(typed);
        case StockDirection::Out:
            return -std::fabs(typed);
        case StockDirection::AsTyped:
            break;
    }
    return typed;
}

std::string adjustment_notice(const std::string& adj_type, std::string_view typed_qty) {
    std::optional<double> typed = read_number(typed_qty);
    // Blank, 0 and unreadable input leave before the type is looked up, so an unknown type throws
    // only beside a usable number.
    if (!typed || *typed == 0 || !std::isfinite(*typed)) return "";
    const double recorded = recorded_quantity(adj_type, *typed);
    // "Transfer in" typed as -3 is recorded as 3 and gets a notice; typed as 3 it gets none. A
    // correction is recorded as typed, so it stays silent.
    if (recorded == *typed) return "";
    return adj_type + (recorded < 0 ? " takes stock out" : " adds to stock") +
           ": recorded as " + signed_qty_text(recorded) + ".";
}

std::optional<double> adjustment_needing_approval(std::int64_t product_id,
                                                  const std::string& adj_type,
                                                  std::string_view typed_qty) {
    std::optional<double> typed = read_number(typed_qty);
    if (!typed || !std::isfinite(*typed)) return std::nullopt;
    const double qty = recorded_quantity(adj_type, *typed);
    // A typed 0 of an outgoing type becomes -0.0, which still counts as >= 0 and stops here.
    if (qty >= 0) return std::nullopt;
    const double value = value_taken_out(product_id, qty);
    if (!write_off_needs_approval(value)) return std::nullopt;
    return value;
}

bool adjust_stock(std::int64_t product_id, const std::string& adj_type,
                  std::string_view typed_qty, const std::string& notes, const Approval& approval,
                  const std::string& username) {
    std::optional<double> qty = read_number(typed_qty);
    if (!qty) {
        // read_number gives nothing for blank text and for bad text alike; the kind tells them
        // apart, so only bad text is an error.
        if (read_typed_amount(typed_qty).kind == TypedAmount::Blank) return false;
        throw UserError("Qty (+/-) must be a number, like 5 or -2.");
    }
    if (*qty == 0) return false;
    // The figure goes out with the sign as typed; the handler applies the direction of the type.
    ADJUST_STOCK({product_id, adj_type, *qty, notes, approval, username});
    return true;
}

std::vector<MovementLine> movements_page(std::optional<std::int64_t> before, int limit) {
    // Paging by id instead of by offset keeps pages from shifting when newer rows arrive. With ids
    // 1 to 700 and a limit of 300, the first page holds 700 to 401, and passing 401 as `before`
    // gives 400 to 101.
    Rows rows = before ? q(std::string(kLineColumns) + "WHERE id < ? ORDER BY id DESC LIMIT ?",
                           {*before, limit})
                       : q(std::string(kLineColumns) + "ORDER BY id DESC LIMIT ?", {limit});
    std::vector<MovementLine> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(line_of(r));
    return out;
}

std::int64_t movement_count() {
    auto r = q1("SELECT COUNT(*) AS n FROM stock_adjustments");
    return r ? r->integer("n") : 0;
}

}  // namespace duvarin
