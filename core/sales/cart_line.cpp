/*
 * Builds cart lines and carries them to and from JSON while remembering which keys were there.
 * line_from_json sets a bit in keys for each known key it meets and puts the unknown ones into
 * extra_json; line_to_json writes its object from those two records. The cart functions apply this
 * line by line, and the text functions add parsing and dumping around them. An unusable cart is
 * refused with UserError, which cart_from_json_or_empty turns into an empty cart.
 */
#include "core/sales/cart_line.h"

#include <cmath>

#include "core/sales/cart_json.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"

namespace duvarin {

using nlohmann::json;

namespace {

struct KeyName {
    CartLine::Key key;
    const char* name;
};
// known_key goes by this list: a key that line_from_json reads but that is absent here would also
// be kept in extra_json.
constexpr KeyName kKeys[] = {
    {CartLine::kProductId, "product_id"},     {CartLine::kProductName, "product_name"},
    {CartLine::kUnit, "unit"},                {CartLine::kQty, "qty"},
    {CartLine::kUnitPrice, "unit_price"},     {CartLine::kDiscountPct, "discount_pct"},
    {CartLine::kLineTotal, "line_total"},     {CartLine::kVatApplicable, "vat_applicable"},
    {CartLine::kDrugClass, "drug_class"},     {CartLine::kGenericName, "generic_name"},
    {CartLine::kCommissionPct, "commission_pct"},
};

bool known_key(const std::string& k) {
    for (const auto& kn : kKeys)
        if (k == kn.name) return true;
    return false;
}

// A number from JSON: numbers as they are, text holding a number read as one.
std::optional<double> number_of(const json& v) {
    if (v.is_number()) {
        // JSON text has no NaN or infinity, but a json value built in memory can hold one.
        double d = v.get<double>();
        if (std::isfinite(d)) return d;
        return std::nullopt;
    }
    if (v.is_string()) return read_number(v.get<std::string>());
    return std::nullopt;  // yes/no is not an amount
}

// The VAT mark may be stored as yes/no.
std::optional<double> flag_of(const json& v) {
    if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
    return number_of(v);
}

std::string text_of(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    // Null reads as empty text; other values keep their JSON spelling, so the number 5 becomes
    // "5".
    if (v.is_null()) return "";
    return v.dump();
}

}  // namespace

CartLine make_product_line(std::int64_t product_id, const std::string& name,
                           const std::string& unit, double qty, double unit_price,
                           bool vat_applicable, const std::string& drug_class,
                           const std::string& generic_name) {
    CartLine l;
    l.product_id = product_id;
    l.product_name = name;
    l.unit = unit;
    l.qty = qty;
    l.unit_price = unit_price;
    // The discount stays 0 here, so the total is plain price times quantity: 3 at 2.50 gives 7.50.
    l.line_total = round_half_even(unit_price * qty, 2);
    l.vat_applicable = vat_applicable ? 1 : 0;
    l.drug_class = drug_class.empty() ? "OTC" : drug_class;
    l.generic_name = generic_name;
    // These two are outside the default mask; without their bits line_to_json would leave them
    // out.
    l.keys |= CartLine::kDrugClass | CartLine::kGenericName;
    return l;
}

json line_to_json(const CartLine& l) {
    json j = json::object();
    if (!l.extra_json.empty()) {
        // Unknown keys go in first, so the fields below win over a key of the same name; text that
        // does not parse yields a discarded value and is skipped.
        json extra = json::parse(l.extra_json, nullptr, false);
        if (extra.is_object()) j = extra;
    }
    // A key held without a value is written as null, which keeps such a line distinct from one
    // that never had the key.
    if (l.has(CartLine::kProductId))
        j["product_id"] = l.product_id ? json(*l.product_id) : json(nullptr);
    if (l.has(CartLine::kProductName)) j["product_name"] = l.product_name;
    if (l.has(CartLine::kUnit)) j["unit"] = l.unit;
    if (l.has(CartLine::kQty)) j["qty"] = l.qty;
    if (l.has(CartLine::kUnitPrice)) j["unit_price"] = l.unit_price;
    if (l.has(CartLine::kDiscountPct)) j["discount_pct"] = l.discount_pct;
    if (l.has(CartLine::kLineTotal)) j["line_total"] = l.line_total;
    if (l.has(CartLine::kVatApplicable)) j["vat_applicable"] = l.vat_applicable;
    if (l.has(CartLine::kDrugClass)) j["drug_class"] = l.drug_class;
    if (l.has(CartLine::kGenericName)) j["generic_name"] = l.generic_name;
    if (l.has(CartLine::kCommissionPct) && l.commission_pct) j["commission_pct"] = *l.commission_pct;
    return j;
}

CartLine line_from_json(const json& j) {
    if (!j.is_object()) throw UserError("A cart line is not a product line.");
    CartLine l;
    // The default mask has eight bits set; left in place, keys missing from the input would be
    // written back as zeros, null or empty text.
    l.keys = 0;
    json extra = json::object();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!known_key(it.key())) extra[it.key()] = it.value();
    if (!extra.empty()) l.extra_json = extra.dump();

    auto get = [&](CartLine::Key k, const char* name) -> const json* {
        auto it = j.find(name);
        if (it == j.end()) return nullptr;
        // The bit is set even when the value is null, since the key was there.
        l.keys |= k;
        return &*it;
    };
    if (const json* v = get(CartLine::kProductId, "product_id"); v && !v->is_null()) {
        auto n = number_of(*v);
        if (!n) throw UserError("A cart line has a product number that is not a number.");
        l.product_id = static_cast<std::int64_t>(*n);
    }
    if (const json* v = get(CartLine::kProductName, "product_name")) l.product_name = text_of(*v);
    if (const json* v = get(CartLine::kUnit, "unit")) l.unit = text_of(*v);
    const json* qty = get(CartLine::kQty, "qty");
    auto q = qty ? number_of(*qty) : std::nullopt;
    // Needs product_name, so the name is read before the amounts whose errors quote it.
    std::string who = l.product_name.empty() ? "a cart line" : l.product_name;
    if (!q) throw UserError("The quantity of " + who + " is missing or not a number.");
    l.qty = *q;
    // A price that is there but is no number is refused: counting it as 0 would give the
    // goods away.
    auto price = [&](const json* v) {
        // Null counts as 0, while text such as "abc" is refused.
        if (v->is_null()) return 0.0;
        auto n = number_of(*v);
        if (!n) throw UserError("The price of " + who + " is not a number.");
        return *n;
    };
    if (const json* v = get(CartLine::kUnitPrice, "unit_price")) l.unit_price = price(v);
    if (const json* v = get(CartLine::kDiscountPct, "discount_pct")) l.discount_pct = price(v);
    if (const json* v = get(CartLine::kLineTotal, "line_total")) l.line_total = price(v);
    // A mark that cannot be read counts as no VAT rather than stopping the cart; true and 1 both
    // give 1.
    if (const json* v = get(CartLine::kVatApplicable, "vat_applicable"))
        l.vat_applicable = flag_of(*v).value_or(0) != 0 ? 1 : 0;
    if (const json* v = get(CartLine::kDrugClass, "drug_class")) l.drug_class = text_of(*v);
    if (const json* v = get(CartLine::kGenericName, "generic_name")) l.generic_name = text_of(*v);
    if (const json* v = get(CartLine::kCommissionPct, "commission_pct"); v && !v->is_null())
        l.commission_pct = number_of(*v);
    return l;
}

json cart_to_json_value(const Cart& cart) {
    json arr = json::array();
    for (const CartLine& l : cart) arr.push_back(line_to_json(l));
    return arr;
}

Cart cart_from_json_value(const json& j) {
    if (!j.is_array()) throw UserError("The stored cart is not a list of lines.");
    Cart cart;
    for (const json& line : j) cart.push_back(line_from_json(line));
    return cart;
}

std::string cart_to_json(const Cart& cart) {
    return cart_to_json_value(cart).dump(-1, ' ', /*ensure_ascii=*/true);
}

Cart cart_from_json(const std::string& text) {
    // With exceptions off, broken text gives a discarded value instead of a parse error, so it can
    // be reported as UserError.
    json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) throw UserError("The stored cart could not be read.");
    return cart_from_json_value(j);
}

Cart cart_from_json_or_empty(const std::string& text) {
    try {
        // Only UserError becomes an empty cart; other exceptions pass through. A single bad line
        // is enough to empty the whole cart.
        return cart_from_json(text);
    } catch (const UserError&) {
        return {};
    }
}

}  // namespace duvarin
