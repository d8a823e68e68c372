/*
 * Applies every change to the session's cart and its parked sales, with no widgets involved.
 * Adding or changing a line goes through a stock check first, then one helper that sets quantity
 * and line total together. Parking moves the whole cart to the end of the held list, and resuming
 * moves a held sale back. Both then write the list to the session's file. Functions that can
 * refuse return the sentence to show, or nothing when there is nothing to say.
 */
#include "ui/pos/cart_rules.h"

#include <algorithm>

#include "core/sales/aware.h"
#include "core/sales/parked_sales.h"
#include "core/store/clock.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "ui/widgets/session.h"

namespace duvarin::ui {

namespace {
// Quantity and total change together so they cannot disagree: 3 at 2.35 gives a line total of
// 7.05.
void set_qty(CartLine& line, double qty) {
    line.qty = qty;
    line.line_total = round_half_even(line.unit_price * qty, 2);
}
}  // namespace

std::string stock_warning(double stock, const std::string& unit, const std::string& name) {
    return "Only " + qty_text(stock) + " " + unit + " of " + name + " in stock.";
}

std::optional<std::string> add_to_cart(Cart& cart, const SellProduct& p, double qty) {
    // Written as a negation so that a NaN quantity is turned away too.
    if (!(qty > 0)) return std::nullopt;
    auto line = std::find_if(cart.begin(), cart.end(),
                             [&](const CartLine& l) { return l.product_id == p.id; });
    double in_cart = line != cart.end() ? line->qty : 0.0;
    // With 5 in stock and 3 in the cart, adding 3 more makes 6 and is refused; adding 2 makes 5
    // and passes.
    if (!p.service() && qty + in_cart > p.stock) return stock_warning(p.stock, p.unit, p.name);
    if (line != cart.end()) {
        set_qty(*line, line->qty + qty);  // keeps the price it was first added at
        return std::nullopt;
    }
    cart.push_back(make_product_line(p.id, p.name, p.unit, qty, p.price, p.vat_applicable,
                                     p.drug_class.empty() ? "OTC" : p.drug_class, p.generic_name));
    return std::nullopt;
}

std::optional<std::string> set_line_qty(Cart& cart, std::size_t i, double qty,
                                        const std::optional<SellProduct>& fresh) {
    if (i >= cart.size()) return std::nullopt;
    // Removal comes before the stock check, so a line can be dropped whatever the stock says.
    if (!(qty > 0)) {
        cart.erase(cart.begin() + static_cast<std::ptrdiff_t>(i));
        return std::nullopt;
    }
    // Here `qty` replaces the line's quantity, so it is compared alone and not added to what the
    // cart holds.
    if (fresh && !fresh->service() && qty > fresh->stock)
        return stock_warning(fresh->stock, fresh->unit, fresh->name);
    set_qty(cart[i], qty);
    return std::nullopt;
}

std::string pharmacy_notice(const std::string& name, const std::string& generic_name,
                            const std::string& drug_class) {
    // Checked first, so an antibiotic that is also "POM" shows only the AWaRe sentence.
    if (auto category = aware_flag({name, generic_name}))
        return "AWaRe: " + *category + " antibiotic — confirm a prescription where appropriate.";
    const std::string cls = drug_class.empty() ? "OTC" : drug_class;
    if (cls == "POM" || cls == "Controlled")
        return "℞ Prescription-only / controlled — record the prescriber.";
    return "";
}

std::string park_time() {
    return clock::format(clock::local_now(), "%H:%M");
}

namespace {
// Moves the cart into the parked list; the cart is not empty.
void put_aside(Session& s, const std::string& customer, const std::string& hh_mm) {
    ParkedSale p;
    p.customer = customer.empty() ? "Walk-in" : customer;
    // The label counts lines, not units, and must be built before the cart is moved out, for
    // example "14:05 · 3 item(s)".
    p.label = hh_mm + " · " + std::to_string(s.cart.size()) + " item(s)";
    if (s.user) p.parked_by = display_name(*s.user);
    p.till = this_till_name();
    p.parked_on = clock::today();
    p.cart = std::move(s.cart);
    s.cart.clear();
    s.held.push_back(std::move(p));
}
}  // namespace

std::optional<std::string> keep_parked(const Session& s) {
    if (s.parked_file.empty()) return std::nullopt;
    try {
        write_parked_sales(s.parked_file, s.held);
    } catch (const UserError& e) {
        return std::string(e.what()) + " They are kept only until the program closes.";
    }
    return std::nullopt;
}

std::optional<std::string> park_sale(Session& s, const std::string& customer,
                                     const std::string& hh_mm) {
    if (s.active_tab_id) return HOLD_TABLE_FIRST;
    if (s.cart.empty()) return std::nullopt;
    put_aside(s, customer, hh_mm);
    // A sentence from here means the sale is parked but not written, unlike the refusal above,
    // which leaves the cart untouched.
    return keep_parked(s);
}

Resumed resume_sale(Session& s, std::size_t index, const std::string& customer,
                    const std::string& hh_mm) {
    if (s.active_tab_id) return {HOLD_TABLE_FIRST, std::nullopt};
    if (index >= s.held.size()) return {};
    // Parking first moves the chosen sale's place only if it came after; it never does,
    // since a new parked sale goes to the end.
    if (!s.cart.empty()) put_aside(s, customer, hh_mm);
    ParkedSale p = std::move(s.held[index]);
    s.held.erase(s.held.begin() + static_cast<std::ptrdiff_t>(index));
    s.cart = std::move(p.cart);
    // The file is written once, after both moves. Only the cart was moved out of `p`, so its
    // customer is still there.
    return {keep_parked(s), p.customer};
}

}  // namespace duvarin::ui
