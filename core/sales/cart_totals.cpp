/*
 * Works out a cart's sums, what a payment leaves over or owing, and the printed VAT percentage,
 * from the arguments alone.
 */
#include "core/sales/cart_totals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/store/money.h"
#include "core/store/payment_method.h"

namespace duvarin {

CartTotals cart_totals(const Cart& cart, double discount, double vat_rate) {
    CartTotals t;
    t.discount = std::isfinite(discount) ? discount : 0.0;
    t.vat_rate = vat_rate;
    for (const CartLine& line : cart) {
        t.subtotal += line.line_total;
        // At a rate of 0.18 a line of 118 contains 118 * 0.18 / 1.18 = 18 of VAT.
        if (line.vat_applicable) t.vat += line.line_total * vat_rate / (1 + vat_rate);
    }
    t.total = std::max(0.0, t.subtotal - t.discount);
    return t;
}

PaymentOutcome payment_outcome(double total, std::string_view method, double paid) {
    PaymentOutcome o;
    o.change = std::max(0.0, paid - total);
    // 60 paid on 100 leaves a balance of 40 for credit and 0 for other methods.
    if (parse_payment_method(method) == PaymentMethod::Credit) o.balance = std::max(0.0, total - paid);
    return o;
}

std::string vat_percent_text(double fraction) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", round_half_even(fraction * 100, 2));
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the loop above: 0.1 goes from "10.00" to "10." and then "10".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace duvarin
