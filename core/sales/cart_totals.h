#pragma once
// The figures of a cart as the checkout shows them and sale completion stores them.
// Pure: no database, so the screen and the sale cannot disagree.
#include <string>
#include <string_view>

#include "core/sales/cart_line.h"

namespace duvarin {

struct CartTotals {
    double subtotal = 0;  // sum of the line totals
    double discount = 0;  // the order discount (not finite counts as 0)
    double vat = 0;       // VAT contained in the VAT-carrying line totals, before the discount
    double total = 0;     // subtotal - discount, not below 0
    double vat_rate = 0;  // the fraction the VAT was worked out with
};

// Prices include VAT: the VAT is the tax part of each VAT-carrying line total and is
// never added on top; the order discount does not lower it. Nothing is rounded.
CartTotals cart_totals(const Cart& cart, double discount, double vat_rate);

// What the amount paid leaves: change above the total, and the balance on account,
// which only a credit sale keeps.
struct PaymentOutcome {
    double change = 0;
    double balance = 0;
};
PaymentOutcome payment_outcome(double total, std::string_view method, double paid);

// A VAT rate fraction as printed in percent: 0.18 -> "18", 0.075 -> "7.5".
std::string vat_percent_text(double fraction);

}  // namespace duvarin
