/*
 * Lists lots with their expiry status, writes off what remains of one, receives new ones and
 * builds the register of sales of POM and Controlled products. A write-off goes through
 * WRITE_OFF_LOT: the lot is read once to decide on approval, then again inside the transaction,
 * where the lot, the product's stock and the adjustment log change together. Receiving checks the
 * typed text and leaves the storing to add_batch.
 */
#include "core/inventory/lots.h"

#include <array>

#include "core/inventory/write_off_limit.h"
#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/dates.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/settings.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

// The tests run from the smallest limit up and the first match wins: -1 is expired, 0 and 30 fall
// in the 30-day band, 31 and 90 in the 90-day band, and 91 is OK. No date gives a dash.
std::string lot_status(std::optional<int> days_left) {
    if (!days_left) return "—";
    if (*days_left < 0) return "⛔ Expired";
    if (*days_left <= 30) return "🔴 ≤30d";
    if (*days_left <= 90) return "🟡 ≤90d";
    return "🟢 OK";
}

std::optional<int> lot_days_left(std::string_view expiry) {
    std::string text = trimmed(expiry);
    if (text.empty()) return std::nullopt;
    return days_until(text);
}

LotsView load_lots_view() {
    LotsView v;
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    // The bracketed sort key is 0 for dated lots and 1 for undated ones, which puts the undated
    // last. The left join keeps a lot whose product row is gone.
    Rows rows = q(
        "SELECT b.id, p.name, b.batch_no, b.expiry_date, b.qty_remaining, b.cost_price "
        "FROM product_batches b LEFT JOIN products p ON p.id = b.product_id "
        "WHERE b.qty_remaining > 0 "
        "ORDER BY (b.expiry_date IS NULL OR trim(b.expiry_date) = ''), b.expiry_date, b.id");
    v.lots.reserve(rows.size());
    for (const Row& r : rows) {
        LotLine l;
        l.batch_id = r.integer("id");
        l.product = r.text("name");
        l.batch_no = r.text("batch_no");
        l.expiry = trimmed(r.text("expiry_date"));
        l.days_left = lot_days_left(l.expiry);
        l.qty = r.real("qty_remaining");
        l.value = l.qty * r.real("cost_price");
        l.status = lot_status(l.days_left);
        v.lots.push_back(std::move(l));
    }
    return v;
}

namespace {
struct WriteOffLotArgs {
    static constexpr std::array<const char*, 4> kNames{"batch_id", "approver", "approver_secret",
                                                       "username"};
    static constexpr std::size_t kRequired = 1;
    std::int64_t batch_id = 0;
    Approval approval;
    std::string username;

    WireJson to_wire() const {
        return WireJson::array({batch_id, approval.username, approval.secret, username});
    }
    // The approval is read from place 1 because the approver's name and secret sit between
    // batch_id and username.
    static WriteOffLotArgs from_wire(const WireArgs& a) {
        return {a.whole(0), approval_from_wire(a, 1), a.text(3)};
    }
};

// The remaining quantity is read inside the transaction: a sale that took from the lot
// since the list was drawn is not written off a second time.
// What the lot's remaining stock is worth at its cost.
double lot_value(const Row& lot) {
    return lot.real("qty_remaining") * lot.real("cost_price");
}

std::optional<Row> find_lot(std::int64_t batch_id) {
    return q1("SELECT b.product_id, b.qty_remaining, b.cost_price, p.name FROM product_batches b "
              "LEFT JOIN products p ON p.id = b.product_id WHERE b.id=?",
              {batch_id});
}

bool write_off_lot_here(const WriteOffLotArgs& a) {
    std::optional<SessionUser> approver;
    // The value at cost decides whether a manager is needed; an unknown lot skips the question and
    // returns false further down.
    if (auto lot = find_lot(a.batch_id); lot && write_off_needs_approval(lot_value(*lot)))
        approver = check_approval(a.approval);
    Transaction tx;
    // This second read supplies the quantity: if 10 were left at first and a sale then took 4, 6
    // are written off.
    auto lot = find_lot(a.batch_id);
    if (!lot) return false;
    const double qty = lot->real("qty_remaining");
    // An emptied lot ends here, so a repeated write-off does not take the stock down twice.
    if (!(qty > 0)) return false;
    const std::int64_t product_id = lot->integer("product_id");
    if (approver)
        audit_approved(*approver, a.username, "Stock written off",
                       lot->text("name") + ": lot #" + std::to_string(a.batch_id) + ", " +
                           qty_text(qty) + " expired, worth " + money(lot_value(*lot)) +
                           " at cost");
    ex("UPDATE product_batches SET qty_remaining = 0 WHERE id=?", {a.batch_id});
    // Stock stops at 0: a product showing 5 with a lot of 8 ends at 0, while the adjustment row
    // below still records -8. A NULL stock counts as 0.
    ex("UPDATE products SET stock_qty = MAX(0, COALESCE(stock_qty, 0) - ?) WHERE id=?",
       {qty, product_id});
    ex("INSERT INTO stock_adjustments(product_id, product_name, adj_date, adj_type, qty, notes, "
       "created_at) VALUES(?, ?, ?, 'Expired write-off', ?, ?, ?)",
       {product_id, lot->text("name"), clock::today(), -qty,
        "Lot #" + std::to_string(a.batch_id) + " written off", clock::now()});
    tx.commit();
    return true;
}
const Operation<WriteOffLotArgs, bool> WRITE_OFF_LOT{"write_off_lot", write_off_lot_here};
}  // namespace

bool write_off_lot(std::int64_t batch_id, const Approval& approval, const std::string& username) {
    return WRITE_OFF_LOT({batch_id, approval, username});
}

// Lets a caller learn beforehand whether to ask for a manager, by the same test as
// write_off_lot_here; an unknown lot gives nullopt, like one that needs no approval.
std::optional<double> lot_write_off_needing_approval(std::int64_t batch_id) {
    auto lot = find_lot(batch_id);
    if (!lot || !write_off_needs_approval(lot_value(*lot))) return std::nullopt;
    return lot_value(*lot);
}

double receive_lot(const ReceivedLot& lot) {
    TypedAmount qty = read_typed_amount(lot.qty);
    if (qty.kind != TypedAmount::Amount || qty.value <= 0) throw UserError("Enter a quantity.");
    // Unlike the quantity, the cost is refused only when unreadable or negative; there is no test
    // against zero.
    TypedAmount cost = read_typed_amount(lot.unit_cost);
    if (cost.kind == TypedAmount::NotANumber)
        throw UserError("Unit cost must be a number, like 2500.");
    if (cost.kind == TypedAmount::Negative) throw UserError("Unit cost cannot be below zero.");
    std::string expiry = trimmed(lot.expiry);
    // Undated or a real date: other text would break earliest-expiry-first.
    if (!expiry.empty() && !read_date(expiry))
        throw UserError("Expiry date must be a date like 2026-12-31.");
    // An undated lot is passed as nullopt rather than as an empty string.
    add_batch(lot.product_id, qty.value, trimmed(lot.batch_no),
              expiry.empty() ? std::nullopt : std::optional<std::string>(expiry), cost.value,
              std::nullopt, "Stock received");
    return qty.value;
}

std::vector<RegisterLine> load_controlled_register() {
    // The inner join on products leaves out sale lines whose product row no longer exists, and the
    // class tested is the product's present one, not one kept with the sale.
    Rows rows = q(
        "SELECT s.sale_date, s.sale_ref, s.voided, i.product_name, i.qty, i.batch_no, "
        "s.prescriber_name, s.prescription_no, s.served_by "
        "FROM sale_items i JOIN products p ON p.id = i.product_id "
        "JOIN sales s ON s.id = i.sale_id "
        "WHERE p.drug_class IN ('POM', 'Controlled') ORDER BY i.id DESC LIMIT ?",
        {REGISTER_SIZE});
    std::vector<RegisterLine> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        std::string receipt = r.text("sale_ref");
        // Voided sales stay in the register and are marked beside the receipt reference.
        if (r.integer("voided") == 1) receipt += " (voided)";
        out.push_back({r.text("sale_date"), receipt, r.text("product_name"), r.real("qty"),
                       r.text("batch_no"), r.text("prescriber_name"), r.text("prescription_no"),
                       r.text("served_by")});
    }
    return out;
}

ReceiveView load_receive_view() { return {active_product_choices()}; }

}  // namespace duvarin
