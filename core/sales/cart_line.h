#pragma once
// One line of a cart, and carts as the JSON arrays that open tabs store and the till
// network carries. A line read from JSON keeps exactly the keys it was written with.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duvarin {

struct CartLine {
    std::optional<std::int64_t> product_id;  // nothing for a room charge
    std::string product_name;
    std::string unit;
    double qty = 0;
    double unit_price = 0;
    double discount_pct = 0;
    double line_total = 0;
    int vat_applicable = 0;
    std::string drug_class;
    std::string generic_name;
    std::optional<double> commission_pct;

    // Which of the keys above the line carries (a room charge has no drug_class, ...).
    enum Key : unsigned {
        kProductId = 1u << 0, kProductName = 1u << 1, kUnit = 1u << 2, kQty = 1u << 3,
        kUnitPrice = 1u << 4, kDiscountPct = 1u << 5, kLineTotal = 1u << 6,
        kVatApplicable = 1u << 7, kDrugClass = 1u << 8, kGenericName = 1u << 9,
        kCommissionPct = 1u << 10,
    };
    unsigned keys = kProductId | kProductName | kUnit | kQty | kUnitPrice | kDiscountPct |
                    kLineTotal | kVatApplicable;
    // Keys this program does not know, as a JSON object text ("" when none).
    std::string extra_json;

    bool has(Key k) const { return (keys & k) != 0; }
};

using Cart = std::vector<CartLine>;

// A line as the sell screen makes it: price times quantity rounded to two decimals.
CartLine make_product_line(std::int64_t product_id, const std::string& name,
                           const std::string& unit, double qty, double unit_price,
                           bool vat_applicable, const std::string& drug_class = "OTC",
                           const std::string& generic_name = "");

// JSON text of a cart (non-ASCII escaped as \u sequences).
std::string cart_to_json(const Cart& cart);
// Reads a cart. Throws UserError with a sentence for text that is not a cart, or for a
// line whose quantity is missing or not a number.
Cart cart_from_json(const std::string& text);
// Like cart_from_json, but an empty or unreadable cart reads as empty.
Cart cart_from_json_or_empty(const std::string& text);

}  // namespace duvarin
