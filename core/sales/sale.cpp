/*
 * Turns a cart into a stored sale and carries sales between tills as JSON. complete_sale goes
 * through the COMPLETE_SALE operation to complete_sale_here, which works in one transaction: it
 * checks each line against the stock, computes totals and payment, takes a reference, then writes
 * the sale, its items and the lots they came from. Refusals of the cart come before the first
 * write. The wire functions are positional, so writer, reader and the list of argument names must
 * keep the same order.
 */
#include "core/sales/sale.h"

#include <array>
#include <cmath>
#include <map>

#include "core/store/audit.h"
#include "core/sales/cart_json.h"
#include "core/sales/cart_totals.h"
#include "core/sales/day_ref.h"
#include "core/sales/stock.h"
#include "core/sales/store_credit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/settings.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// Lots without a number are left out. The "; " between numbers is also what restock in
// sale_return.cpp splits on, so the two must stay the same.
std::string join_batches(const std::vector<ConsumedLot>& lots) {
    std::string out;
    for (const auto& lot : lots) {
        if (lot.batch_no.empty()) continue;
        if (!out.empty()) out += "; ";
        out += lot.batch_no;
    }
    return out;
}

// The first date in the order deduct_stock returned the lots, not a search for the earliest; empty
// when no lot has one.
std::string first_expiry(const std::vector<ConsumedLot>& lots) {
    for (const auto& lot : lots)
        if (lot.expiry_date && !lot.expiry_date->empty()) return *lot.expiry_date;
    return "";
}

// Remembers what the checking loop decided about a line, so the writing loop need not read the
// product again. The pointer refers into the cart, which must outlive it.
struct CheckedLine {
    const CartLine* line;
    bool service;
};

// Whoever sends the cart (this screen, the command line, another till), a line that could
// store an impossible sale is refused before anything is written.
void require_sound_line(const CartLine& l) {
    std::string who = l.product_name.empty() ? "a cart line" : l.product_name;
    // Finiteness is tested apart because a NaN compares false with everything and would pass `<=
    // 0`.
    if (!std::isfinite(l.qty) || l.qty <= 0)
        throw UserError("The quantity of " + who + " must be above zero.");
    if (!std::isfinite(l.unit_price) || !std::isfinite(l.line_total) ||
        !std::isfinite(l.discount_pct))
        throw UserError("The price of " + who + " is not a number.");
    if (l.unit_price < 0 || l.line_total < 0)
        throw UserError("The price of " + who + " cannot be below zero.");
}

}  // namespace

namespace {
struct CompleteSaleArgs {
    static constexpr std::array<const char*, 12> kNames{
        "cart",  "customer_name", "method", "paid",          "served_by", "order_disc",
        "notes", "rx_presc",      "rx_no",  "momo_provider", "momo_ref",  "staff"};
    static constexpr std::size_t kRequired = 5;
    Cart cart;
    SaleDetails d;

    WireJson to_wire() const { return sale_to_wire(cart, d); }
    static CompleteSaleArgs from_wire(const WireArgs& a) {
        CompleteSaleArgs r;
        sale_from_wire(a, r.cart, r.d);
        // Checked while decoding, not in sale_from_wire: an operation that decodes a sale through
        // sale_from_wire has to make its own decision about the discount.
        refuse_unapproved_discount(r.d.order_disc);
        return r;
    }
};

// Declared ahead because the operation below needs the function before its body appears.
SaleResult complete_sale_here(const CompleteSaleArgs& args);
const Operation<CompleteSaleArgs, SaleResult> COMPLETE_SALE{"complete_sale", complete_sale_here};
}  // namespace

// The order here is the contract: sale_from_wire reads by the same positions 0 to 11. `paid` and
// `order_disc` go through value_to_wire because they may hold a number or text.
WireJson sale_to_wire(const Cart& cart, const SaleDetails& d) {
    return WireJson::array({WireJson(cart_to_json_value(cart)), d.customer_name, d.method,
                            value_to_wire(d.paid), d.served_by, value_to_wire(d.order_disc),
                            d.notes, d.rx_presc, d.rx_no, d.momo_provider, d.momo_ref, d.staff});
}

void sale_from_wire(const WireArgs& a, Cart& cart, SaleDetails& d) {
    cart = cart_from_wire(a, 0);
    d.customer_name = a.text(1);
    d.method = a.text(2);
    d.paid = a.value(3);
    d.served_by = a.text(4);
    d.order_disc = a.value(5, 0.0);
    d.notes = a.text(6);
    d.rx_presc = a.text(7);
    d.rx_no = a.text(8);
    d.momo_provider = a.text(9);
    d.momo_ref = a.text(10);
    d.staff = a.text(11);
}

void refuse_unapproved_discount(const Value& order_disc) {
    // The checkout carries a cashier's discount with its approval; a bare sale cannot.
    const double disc = order_disc.real(0.0);
    if (std::isfinite(disc) && disc > 0)
        throw UserError("A discount is given through the checkout, with a manager's approval.");
}

Cart cart_from_wire(const WireArgs& a, std::size_t i) {
    // Tested before the conversion so that the sender gets a message naming the argument.
    if (!a.raw(i).is_array()) throw UserError(a.what(i) + " must be a list of cart lines.");
    return cart_from_json_value(nlohmann::json(a.raw(i)));
}

WireJson result_to_wire(const SaleResult& r) {
    return WireJson::array({r.ref, r.subtotal, r.vat, r.total, r.change, r.balance});
}

SaleResult result_from_wire(const WireJson& j, std::type_identity<SaleResult>) {
    // Size and type are checked before any element is read; the five figures are then checked one
    // by one by the overload for double.
    if (!j.is_array() || j.size() != 6 || !j[0].is_string()) unreadable_answer();
    SaleResult r;
    r.ref = j[0].get<std::string>();
    r.subtotal = result_from_wire(j[1], std::type_identity<double>{});
    r.vat = result_from_wire(j[2], std::type_identity<double>{});
    r.total = result_from_wire(j[3], std::type_identity<double>{});
    r.change = result_from_wire(j[4], std::type_identity<double>{});
    r.balance = result_from_wire(j[5], std::type_identity<double>{});
    return r;
}

SaleResult complete_sale(const Cart& cart, const SaleDetails& d) {
    return COMPLETE_SALE({cart, d});
}

namespace {
SaleResult complete_sale_here(const CompleteSaleArgs& args) {
    const Cart& cart = args.cart;
    const SaleDetails& d = args.d;
    double order_disc = d.order_disc.real(0.0);  // cart_totals drops what is not finite
    double paid = d.paid.real(0.0);
    if (!std::isfinite(paid)) paid = 0;

    // Held from the stock check to the last stock movement: no two sales can take the
    // same units or the same reference.
    Transaction tx;
    std::vector<CheckedLine> checked;
    std::map<std::int64_t, double> in_cart;  // a product on two lines is checked as one
    double commission = 0;
    for (const CartLine& line : cart) {
        require_sound_line(line);
        std::optional<Row> product;
        if (line.product_id) {
            product = q1("SELECT stock_qty, name, kind, commission_pct FROM products WHERE id=?",
                         {*line.product_id});
            // Selling it unchecked would skip the stock check; lines without a product
            // (room nights, other charges) stay allowed.
            if (!product)
                throw UserError((line.product_name.empty() ? std::string("A product")
                                                           : line.product_name) +
                                " is no longer in the product list.");
        }
        // A line without a product, such as a room night, counts as a service: it has no stock to
        // check or deduct.
        bool service = !product || product->text("kind") == "Service";
        if (product && !service) {
            double stock = product->real("stock_qty", 0.0);
            // A reference into the map, so the sum carries over to the next line of the same
            // product. With 5 in stock and two lines of 3, the first passes and the second brings
            // the sum to 6 and is refused.
            double& wanted = in_cart[*line.product_id];
            wanted += line.qty;
            if (wanted > stock)
                throw UserError("Only " + qty_text(stock) + " of " + product->text("name") +
                                " left — another till may have just sold it.");
        }
        // The product's stored percentage wins; the line's own is used only when there is no
        // product.
        double pct = product ? product->real("commission_pct", 0.0) : line.commission_pct.value_or(0);
        // Only services earn commission: a line of 200 at 5 percent adds 10. The sum is rounded
        // once after the loop, so cents are not lost line by line.
        if (service && pct != 0) commission += line.line_total * pct / 100.0;
        checked.push_back({&line, service});
    }
    commission = round_half_even(commission, 2);

    // The checkout shows these same figures: what is stored is what was on the screen.
    const CartTotals t = cart_totals(cart, order_disc, vat_rate().value);
    // Each line was finite, but multiplying and adding very large numbers can still overflow to
    // infinity.
    if (!std::isfinite(t.subtotal) || !std::isfinite(t.total) || !std::isfinite(t.vat))
        throw UserError("The sale's total is too large to record.");
    const PaymentOutcome paid_out = payment_outcome(t.total, d.method, paid);
    // The word matters later: a return treats a sale as owing money only while its status is
    // "Credit".
    std::string status = paid_out.balance > 0 ? "Credit" : "Completed";

    // Taken before the store credit is spent and the stock moved, since both are given this
    // reference.
    std::string ref = take_day_ref(DayRefKind::Sale);
    if (parse_payment_method(d.method) == PaymentMethod::StoreCredit)
        spend_store_credit(d.customer_name, t.total, ref, d.served_by);
    // `paid` is stored as entered and the change in its own column. The new row's id links the
    // items below to the sale.
    std::int64_t sale_id = *ex(
        "INSERT INTO sales(sale_ref, sale_date, customer_name, subtotal, discount, vat, total, "
        "paid_amount, change_given, payment_method, status, served_by, notes, prescriber_name, "
        "prescription_no, momo_provider, momo_ref, staff, commission, created_at) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {ref, clock::today(), d.customer_name, t.subtotal, t.discount, t.vat, t.total, paid,
         paid_out.change, d.method, status, d.served_by, d.notes, d.rx_presc, d.rx_no,
         d.momo_provider, d.momo_ref, d.staff, commission, clock::now()});

    if (t.discount > 0)
        log_audit(d.served_by, "Discount",
                  money(t.discount) + " on " + ref + " (" + d.customer_name + ")");

    for (const CheckedLine& c : checked) {
        const CartLine& line = *c.line;
        std::string batch_no, expiry;
        std::vector<ConsumedLot> lots;
        if (!c.service) {
            // product_id is certainly set here: a line without a product was marked as a service
            // in the checking loop.
            lots = deduct_stock(*line.product_id, line.qty, "Sale " + ref);
            batch_no = join_batches(lots);
            expiry = first_expiry(lots);
        }
        // The item's id is kept for sale_item_lots. A lot with batch_id 0 gets no row there, as
        // there is no batch to put goods back into.
        std::int64_t item_id = *ex(
            "INSERT INTO sale_items(sale_id, product_id, product_name, unit, qty, unit_price, "
            "discount_pct, line_total, batch_no, expiry_date) VALUES(?,?,?,?,?,?,?,?,?,?)",
            {sale_id, line.product_id, line.product_name, line.unit, line.qty, line.unit_price,
             line.discount_pct, line.line_total, batch_no, expiry});
        // Which lot gave what: a return puts the goods back into the same lots.
        for (const ConsumedLot& lot : lots)
            if (lot.batch_id != 0)
                ex("INSERT INTO sale_item_lots(sale_item_id, batch_id, qty) VALUES(?,?,?)",
                   {item_id, lot.batch_id, lot.qty});
    }
    // An exception anywhere above leaves before this call, so a sale is never kept without its
    // items or stock movements.
    tx.commit();
    return {ref, t.subtotal, t.vat, t.total, paid_out.change, paid_out.balance};
}
}  // namespace

}  // namespace duvarin
