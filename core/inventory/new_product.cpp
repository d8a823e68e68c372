/*
 * Turns the add form's texts into a products row and its opening stock. add_product hands the form
 * to ADD_PRODUCT, whose handler checks for duplicates, reads the numbers and the date, inserts the
 * row and then books the opening quantity, in that order and within one transaction. The product
 * row starts with stock 0, and the quantity follows as a batch or as a plain stock movement,
 * depending on the kind of business. load_add_product_view separately collects the lists and
 * defaults the form is built from.
 */
#include "core/inventory/new_product.h"

#include <array>
#include <utility>

#include "core/sales/stock.h"
#include "core/store/dates.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/number_text.h"
#include "core/store/settings.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// The form travels as one object of its fields by key, the texts as typed.
struct AddProductArgs {
    static constexpr std::array<const char*, 1> kNames{"product"};
    static constexpr std::size_t kRequired = 1;
    NewProduct p;

    // NEW_PRODUCT_TEXTS drives both directions, so a new text field needs only an entry there.
    // supplier_id, vat and cold_chain are written and read by hand and must be kept in step in
    // both methods.
    WireJson to_wire() const {
        WireJson o = WireJson::object();
        for (const auto& [key, member] : NEW_PRODUCT_TEXTS) o[key] = p.*member;
        o["supplier_id"] = p.supplier_id ? WireJson(*p.supplier_id) : WireJson();
        o["vat"] = p.vat;
        o["cold_chain"] = p.cold_chain;
        return WireJson::array({o});
    }
    // A key that is absent or null leaves the field at its default, the same as an empty form
    // field. A value of the wrong type is refused, and keys not known here are ignored.
    static AddProductArgs from_wire(const WireArgs& a) {
        const WireJson& o = a.raw(0);
        const std::string wanted = a.what(0) + " must be an object of the form's fields.";
        if (!o.is_object()) throw UserError(wanted);
        AddProductArgs r;
        for (const auto& [key, member] : NEW_PRODUCT_TEXTS) {
            auto it = o.find(key);
            if (it == o.end() || it->is_null()) continue;
            if (!it->is_string()) throw UserError(wanted);
            r.p.*member = it->get<std::string>();
        }
        if (auto it = o.find("supplier_id"); it != o.end() && !it->is_null()) {
            auto id = whole_of(*it);
            if (!id) throw UserError(wanted);
            r.p.supplier_id = *id;
        }
        // Takes a boolean or a whole number, where anything but 0 is true; absent or null is
        // false.
        auto flag = [&](const char* key) {
            auto it = o.find(key);
            if (it == o.end() || it->is_null()) return false;
            if (it->is_boolean()) return it->get<bool>();
            if (auto n = whole_of(*it)) return *n != 0;
            throw UserError(wanted);
        };
        r.p.vat = flag("vat");
        r.p.cold_chain = flag("cold_chain");
        return r;
    }
};

// Only an empty field takes the default: "1,200" is 1200, and anything that is not a
// plain number or is below zero is refused rather than stored as the default.
double typed_or(const std::string& text, const char* field, double fallback) {
    // A typed 0 is an amount, not a blank: a reorder level of "0" stays 0, while an empty one
    // becomes 5.
    const TypedAmount t = read_typed_amount(text);
    switch (t.kind) {
        case TypedAmount::Blank:
            return fallback;
        case TypedAmount::NotANumber:
            throw UserError(std::string(field) + " must be a number.");
        case TypedAmount::Negative:
            throw UserError(std::string(field) + " cannot be negative.");
        case TypedAmount::Amount:
            break;
    }
    return t.value;
}

// A date that is not YYYY-MM-DD would break earliest-expiry-first ordering.
std::optional<std::string> expiry_of(const std::string& typed) {
    std::string text = trimmed(typed);
    if (text.empty()) return std::nullopt;
    if (!read_date(text)) throw UserError("Expiry date must be a date like 2026-12-31.");
    // The trimmed text itself is kept, not a date rebuilt from what was read.
    return text;
}

// Only text of no length takes the fallback, so callers trim first; otherwise a field of blanks
// would be stored as it is.
std::string or_default(std::string text, const char* fallback) {
    return text.empty() ? std::string(fallback) : text;
}

// The checks, the insert and the opening stock in one transaction: two tills adding the
// same name or SKU at once cannot both pass the checks.
std::int64_t add_product_here(const AddProductArgs& args) {
    const NewProduct& p = args.p;
    const std::string name = trimmed(p.name);
    const std::string sku = trimmed(p.sku);
    if (name.empty()) throw UserError("Enter a product name.");
    Transaction tx;
    // lower() on both sides, not LIKE: "_" and "%" in a name are plain letters.
    if (q1("SELECT id FROM products WHERE active=1 AND name = ? COLLATE NOCASE", {name}))
        throw UserError("A product named '" + name + "' already exists.");
    // An empty SKU is not compared, so any number of products may go without one. Otherwise "abc1"
    // clashes with "ABC1".
    if (!sku.empty() &&
        q1("SELECT id FROM products WHERE active=1 AND COALESCE(sku, '') <> '' "
           "AND lower(sku) = lower(?)",
           {sku}))
        throw UserError("SKU/Barcode '" + sku + "' is already in use.");

    // The fields are read in this order, so with several bad ones the first decides the message.
    // These refusals come before the insert.
    const double price = typed_or(p.selling_price, "Selling price", 0);
    double qty = typed_or(p.stock_qty, "Quantity in stock", 0);
    const double cost = typed_or(p.cost_price, "Cost price", 0);
    const double reorder = typed_or(p.reorder_level, "Reorder level", 5);
    const double commission = typed_or(p.commission_pct, "Commission %", 0);
    double pack = typed_or(p.pack_size, "Pack size", 1);
    // An empty pack size already gave 1; this turns a typed 0 into 1 as well.
    if (pack == 0) pack = 1;
    const std::optional<std::string> expiry = expiry_of(p.expiry_date);
    const std::string kind = or_default(trimmed(p.kind), "Product");
    // Exact match: "service" in small letters counts as a product.
    const bool service = kind == "Service";
    // Comes after the field was read, so a quantity that is not a number is refused for a service
    // too.
    if (service) qty = 0;
    // A pharmacy item that opens with 0 gets no batch; its batch number and expiry are then kept
    // on the product row only.
    const bool by_batch = !service && qty > 0 && is_pharmacy();
    const std::string batch_no = trimmed(p.batch_no);

    // Values follow the column names by position, except stock_qty and active, which are the
    // literals 0 and 1. The opening quantity is left to the calls below, which need the id this
    // insert gives.
    const std::int64_t id = *ex(
        "INSERT INTO products(sku, name, category, unit, cost_price, selling_price, stock_qty, "
        "reorder_level, vat_applicable, notes, batch_no, expiry_date, supplier_id, kind, "
        "commission_pct, generic_name, brand_name, strength, formulation, nda_reg_no, "
        "drug_class, cold_chain, pack_size, sell_unit, active) "
        "VALUES(?,?,?,?,?,?,0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,1)",
        {sku, name, trimmed(p.category), or_default(trimmed(p.unit), "pcs"), cost, price,
         reorder, p.vat ? 1 : 0, trimmed(p.notes), batch_no, expiry, p.supplier_id, kind,
         commission, trimmed(p.generic_name), trimmed(p.brand_name), trimmed(p.strength),
         trimmed(p.formulation), trimmed(p.nda_reg_no),
         or_default(trimmed(p.drug_class), "OTC"), p.cold_chain ? 1 : 0, pack,
         trimmed(p.sell_unit)});
    // In a pharmacy, 20 pieces without a batch number open as batch "OPENING", though the product
    // row keeps its batch number empty. In other businesses the same 20 become an "Opening Stock"
    // movement. A quantity of 0 does neither.
    if (by_batch)
        add_batch(id, qty, batch_no.empty() ? "OPENING" : batch_no, expiry, cost, p.supplier_id,
                  "Opening stock");
    else if (qty > 0)
        add_stock(id, qty, "Opening Stock", "Opening balance");
    tx.commit();
    return id;
}
const Operation<AddProductArgs, std::int64_t> ADD_PRODUCT{"add_product", add_product_here};

// Takes a container whose elements convert to std::string, so the three constant lists below share
// it.
std::vector<std::string> texts(const auto& list) {
    return {list.begin(), list.end()};
}

}  // namespace

// Nothing is checked before the call; the refusals come from the handler.
std::int64_t add_product(const NewProduct& p) {
    return ADD_PRODUCT({p});
}

AddProductView load_add_product_view() {
    // One Profile answers the questions below, so the flags, features and default kind rest on a
    // single reading of the business type.
    const Profile profile(business_type());
    AddProductView v;
    v.pharmacy = profile.is_pharmacy();
    v.service_business = profile.is_service_business();
    v.features = profile.features();
    v.default_kind = profile.default_item_kind();
    v.suppliers = list_suppliers();
    v.categories = texts(INVENTORY_CATEGORIES);
    v.units = texts(UNITS);
    v.kinds = texts(ITEM_KINDS);
    return v;
}

}  // namespace duvarin
