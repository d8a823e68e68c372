#pragma once
// What every cart action on the Sell tab does to the cart, without Qt: the stock guards,
// the line arithmetic, the pharmacy notice and parked sales. Each action that refuses
// gives the sentence to show and leaves the cart as it was.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/sales/cart_line.h"
#include "core/sales/sell_view.h"

namespace duvarin::ui {

struct Session;

// "Only {stock} {unit} of {name} in stock."
std::string stock_warning(double stock, const std::string& unit, const std::string& name);

// Adds `qty` of the product (0 or less does nothing): raises its line or appends one. A
// product that is not a service may not go above its stock, counting what the cart holds.
std::optional<std::string> add_to_cart(Cart& cart, const SellProduct& product, double qty);

// Sets a line's quantity; 0 or less removes the line. `fresh` is the product as read now
// (nothing for a room charge or a product no longer there): a product that is not a
// service may not go above its stock.
std::optional<std::string> set_line_qty(Cart& cart, std::size_t line, double qty,
                                        const std::optional<SellProduct>& fresh);

// The pharmacy notice for a product just added: the AWaRe category, else a prescription
// reminder for "POM" and "Controlled", else empty.
std::string pharmacy_notice(const std::string& name, const std::string& generic_name,
                            const std::string& drug_class);

// Refused while the cart serves an open tab or room folio.
inline constexpr const char* HOLD_TABLE_FIRST = "Hold the table first.";

// The till's clock as a parked sale's label gives it: "HH:MM".
std::string park_time();

// Parks the cart (an empty cart does nothing) under "{hh_mm} · {n} item(s)" and empties
// it. `customer` is the customer entry's text ("Walk-in" when empty). The parked sales are
// then kept on this computer; a failure to keep them is the sentence given back.
std::optional<std::string> park_sale(Session& s, const std::string& customer,
                                     const std::string& hh_mm);

// Takes parked sale `index` back into the cart, parking a non-empty cart first; gives the
// customer to show. An index out of range does nothing.
struct Resumed {
    std::optional<std::string> refusal;
    std::optional<std::string> customer;
};
Resumed resume_sale(Session& s, std::size_t index, const std::string& customer,
                    const std::string& hh_mm);

// Writes the parked sales to the session's file (when it has one); a failure is the
// sentence to show, and the sales stay in memory.
std::optional<std::string> keep_parked(const Session& s);

}  // namespace duvarin::ui
