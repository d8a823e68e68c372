#pragma once
// Completing a sale: a cart becomes a recorded sale with its lines, stock and reference.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "core/sales/cart_line.h"
#include "core/store/payment_method.h"
#include "core/store/value.h"

namespace duvarin {

using WireJson = nlohmann::ordered_json;
class WireArgs;

struct SaleResult {
    std::string ref;
    double subtotal = 0;
    double vat = 0;
    double total = 0;
    double change = 0;
    double balance = 0;
};

// Everything about a sale but its cart. `paid` and `order_disc` may be numbers or text
// holding numbers; empty or unreadable counts as 0.
struct SaleDetails {
    std::string customer_name = "Walk-in";
    std::string method = label_of(PaymentMethod::Cash);  // stored as given
    Value paid = 0.0;
    std::string served_by;
    Value order_disc = 0.0;
    std::string notes;
    std::string rx_presc;
    std::string rx_no;
    std::string momo_provider;
    std::string momo_ref;
    std::string staff;
};

// Checks stock again, writes the sale, its lines and its stock movements in one
// transaction and returns the receipt figures (not rounded). Throws UserError
// "Only {n} of {name} left — another till may have just sold it." when a line is short.
SaleResult complete_sale(const Cart& cart, const SaleDetails& details);

// A sale's figures as they travel between tills: [ref, subtotal, vat, total, change, balance].
WireJson result_to_wire(const SaleResult& r);
SaleResult result_from_wire(const WireJson& j, std::type_identity<SaleResult>);
// A sale's cart and details as the first twelve arguments of a whole operation:
// [cart, customer_name, method, paid, served_by, order_disc, notes, rx_presc, rx_no,
//  momo_provider, momo_ref, staff].
WireJson sale_to_wire(const Cart& cart, const SaleDetails& d);
void sale_from_wire(const WireArgs& a, Cart& cart, SaleDetails& d);
// A whole operation's cart argument at position `i`.
Cart cart_from_wire(const WireArgs& a, std::size_t i);
// Another till's bare sale or settlement with an order discount is refused (UserError):
// only the checkout carries a discount with the approval it needs.
void refuse_unapproved_discount(const Value& order_disc);

}  // namespace duvarin
