/*
 * Loads a product as texts for the edit dialog and saves the edited texts back. Numbers are
 * written so that they read back as the same value, which keeps an untouched field from changing
 * on save. The save reads its figures first, then opens a transaction, compares with the row as it
 * is now, audits a price change and updates the row. Stock is handled apart from the other fields:
 * it is written only when the person changed it, with a "Correction" movement for the difference.
 */
#include "core/inventory/product_edit.h"

#include <array>
#include <charconv>
#include <cmath>

#include "core/store/audit.h"
#include "core/store/clock.h"
#include "core/store/dates.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/profile.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

// Keeps the short text only if it reads back as exactly the same number; text that cannot be read
// fails the comparison too. If 1234567 were shortened to six digits it would read back as 1234570,
// so the fixed form "1234567" is used.
std::string edit_number_text(double x) {
    std::string s = qty_text(x);
    if (read_number(s) == x) return s;
    // Six digits would change a price like 1234567 on the next save.
    char buf[400];
    // Without a precision, to_chars writes the fewest digits that still give back x. The largest
    // double has 309 digits before the point, so the buffer has room.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buf, end) : s;
}

std::optional<ProductEditForm> load_product_edit(std::int64_t product_id) {
    auto r = q1("SELECT * FROM products WHERE id=?", {product_id});
    if (!r) return std::nullopt;
    ProductEditForm f;
    f.id = product_id;
    f.name = r->text("name");
    f.sku = r->text("sku");
    f.category = r->text("category");
    f.unit = r->text("unit");
    if (f.unit.empty()) f.unit = "pcs";
    f.cost_price = edit_number_text(r->real("cost_price"));
    f.selling_price = edit_number_text(r->real("selling_price"));
    // This is the text to send back as stock_shown: the save compares the typed stock with it to
    // see whether the person changed it.
    f.stock_qty = edit_number_text(r->real("stock_qty"));
    f.reorder_level = edit_number_text(r->real("reorder_level"));
    // A null supplier stays unset instead of being read as a number.
    if (!r->is_null("supplier_id")) f.supplier_id = r->integer("supplier_id");
    f.expiry_date = r->text("expiry_date");
    f.expiry_feature = features().expiry;
    f.suppliers = list_suppliers();
    return f;
}

namespace {

// Empty is 0; anything else must be a number of 0 or more.
double typed_number(const std::string& text, const std::string& field) {
    // Blank passes both tests and gives 0. So an emptied reorder level is saved as 0 here, while
    // the add form would take 5.
    const TypedAmount t = read_typed_amount(text);
    if (t.kind == TypedAmount::NotANumber) throw UserError(field + " must be a number.");
    if (t.kind == TypedAmount::Negative) throw UserError(field + " cannot be negative.");
    return t.value;
}

// Whether the typed stock differs from what the dialog showed: "5" over "5.0" does not.
bool stock_changed(const std::string& shown, const std::string& typed, double typed_value) {
    // Equal texts settle it at once; otherwise the numbers decide, so "1,200" over "1200" is no
    // change. If the shown text is not a number, the stock counts as changed.
    if (trimmed(shown) == trimmed(typed)) return false;
    std::optional<double> before = read_number(shown);
    return !before || *before != typed_value;
}

// Fields travel by position, so kNames, to_wire and from_wire must keep one order. An unset
// supplier or expiry date is sent as null to hold its place.
struct SaveEditArgs {
    static constexpr std::array<const char*, 13> kNames{
        "product_id",    "name",        "sku",           "category",    "unit",
        "cost_price",    "selling_price", "stock_shown", "stock_qty",   "reorder_level",
        "supplier_id",   "expiry_date", "user"};
    static constexpr std::size_t kRequired = 10;
    ProductEdit e;

    WireJson to_wire() const {
        return WireJson::array(
            {e.product_id, e.name, e.sku, e.category, e.unit, e.cost_price, e.selling_price,
             e.stock_shown, e.stock_qty, e.reorder_level,
             e.supplier_id ? WireJson(*e.supplier_id) : WireJson(),
             e.expiry_date ? WireJson(*e.expiry_date) : WireJson(), e.user});
    }
    static SaveEditArgs from_wire(const WireArgs& a) {
        SaveEditArgs r;
        r.e.product_id = a.whole(0);
        r.e.name = a.text(1);
        r.e.sku = a.text(2);
        r.e.category = a.text(3);
        r.e.unit = a.text(4);
        r.e.cost_price = a.text(5);
        r.e.selling_price = a.text(6);
        r.e.stock_shown = a.text(7);
        r.e.stock_qty = a.text(8);
        r.e.reorder_level = a.text(9);
        r.e.supplier_id = a.optional_whole(10);
        r.e.expiry_date = a.optional_text(11);
        r.e.user = a.text(12);
        return r;
    }
};

void save_edit_here(const SaveEditArgs& args) {
    const ProductEdit& e = args.e;
    // Every check before the first write: a refusal changes nothing.
    const double cost = typed_number(e.cost_price, "Cost price");
    const double price = typed_number(e.selling_price, "Selling price");
    const double stock = typed_number(e.stock_qty, "Stock qty");
    const double reorder = typed_number(e.reorder_level, "Reorder level");
    // Three cases: a typed date is checked and stored, a blank one clears the stored date, and an
    // absent one keeps it, which is filled in once the old row is read.
    std::optional<std::string> expiry;
    if (e.expiry_date) {
        std::string d = trimmed(*e.expiry_date);
        if (!d.empty() && !read_date(d))
            throw UserError("Expiry date must be a date like 2026-12-31.");
        if (!d.empty()) expiry = d;
    }

    Transaction tx;
    // Read inside the transaction, so the old price and stock used below are the current ones, not
    // those the dialog was opened with.
    auto old = q1("SELECT name, selling_price, stock_qty, expiry_date FROM products WHERE id=?",
                  {e.product_id});
    if (!old) throw UserError("This product no longer exists.");
    std::string name = trimmed(e.name);
    // An emptied name keeps the stored one; the audit line and the movement below use the result.
    if (name.empty()) name = old->text("name");
    std::string unit = trimmed(e.unit);
    if (unit.empty()) unit = "pcs";
    if (!e.expiry_date && !old->is_null("expiry_date")) expiry = old->text("expiry_date");

    const double old_price = old->real("selling_price");
    // The tolerance keeps tiny differences between doubles out of the audit: 2500 to 2600 is
    // logged, 2500 to 2500.0005 is not.
    if (std::fabs(price - old_price) > 0.001)
        log_audit(e.user, "Price change",
                  name + ": " + money(Value(old_price)) + " -> " + money(Value(price)));

    // stock_qty is left out on purpose: sales made while the dialog was open stay counted unless
    // the person typed a new stock figure.
    ex("UPDATE products SET name=?, sku=?, category=?, unit=?, cost_price=?, selling_price=?, "
       "reorder_level=?, supplier_id=?, expiry_date=? WHERE id=?",
       {name, trimmed(e.sku), trimmed(e.category), unit, cost, price, reorder, e.supplier_id,
        expiry, e.product_id});

    // Only a figure the person changed is written, against the stock as it is now.
    if (stock_changed(e.stock_shown, e.stock_qty, stock)) {
        // Taken from the current stock, not the shown one: if the dialog showed 10, 2 were sold
        // since and 12 is typed, the stock becomes 12 and the movement is +4.
        const double difference = stock - old->real("stock_qty");
        ex("UPDATE products SET stock_qty=? WHERE id=?", {stock, e.product_id});
        // The stock may already have reached the typed figure: shown 10, now 8, typed 8 gives a
        // difference of 0 and no movement.
        if (difference != 0)
            ex("INSERT INTO stock_adjustments(product_id, product_name, adj_date, adj_type, qty, "
               "notes, created_at) VALUES(?, ?, ?, 'Correction', ?, 'Product edit', ?)",
               {e.product_id, name, clock::today(), difference, clock::now()});
    }
    tx.commit();
}
const Operation<SaveEditArgs, void> SAVE_PRODUCT_EDIT{"save_product_edit", save_edit_here};

}  // namespace

// Nothing is checked before the call; the refusals come from save_edit_here.
void save_product_edit(const ProductEdit& edit) {
    SAVE_PRODUCT_EDIT({edit});
}

}  // namespace duvarin
