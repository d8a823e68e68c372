/*
 * Checks the arithmetic of the checkout: subtotal, VAT, discount, total, change and balance. The
 * first tests call the calculating functions with carts made in memory and need no store. The last
 * one sells a mixed cart through complete_sale and compares the stored row and the returned result
 * with cart_totals for the same cart, so the figures shown and the figures kept can't drift apart.
 */
#include "core/sales/cart_totals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/sales/sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/settings.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

CartLine line(double qty, double price, bool vat) {
    return make_product_line(1, "Item", "pcs", qty, price, vat);
}

// Builds the line by hand, without a product id or a VAT mark, so it adds to the subtotal but not
// to the VAT. The cast drops any part of a night from the name, though not from the quantity.
CartLine room_charge(double nights, double rate) {
    CartLine l;
    l.product_name = "Room 4 — Double (" + std::to_string(static_cast<int>(nights)) + " night(s))";
    l.unit = "night";
    l.qty = nights;
    l.unit_price = rate;
    l.line_total = rate * nights;  // not rounded by its maker
    return l;
}

TEST(CartTotals, FiguresAsTheCheckoutShowsThem) {
    struct Case {
        const char* what;
        Cart cart;
        double discount, rate;
        double subtotal, vat, total;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Prices include VAT, so the tax is taken out of the line: 8000 x 0.18 / 1.18 = 1220.34 and
    // 10750 x 0.075 / 1.075 = 750. The discount does not lower the VAT, and a discount above the
    // subtotal stops the total at 0.
    const Case cases[] = {
        {"VAT only in the VAT lines, not rounded", {line(2, 4000, true), line(1, 2500, false)},
         500, 0.18, 10500, 1220.338983050847, 10000},
        {"a discount above the subtotal leaves the VAT", {line(2, 4000, true)}, 20000, 0.18, 8000,
         1220.338983050847, 0},
        {"zero VAT rate", {line(3, 1000, true)}, 0, 0, 3000, 0, 3000},
        {"a room charge is a plain line", {room_charge(3, 50000), line(1, 10750, true)}, 0, 0.075,
         160750, 750, 160750},
        {"half a unit", {line(0.5, 3000, true)}, 0, 0.2, 1500, 250, 1500},
        {"an unreadable discount counts as none", {line(1, 2000, false)}, nan, 0.18, 2000, 0, 2000},
        {"an empty cart", {}, 100, 0.18, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CartTotals t = cart_totals(c.cart, c.discount, c.rate);
        EXPECT_DOUBLE_EQ(t.subtotal, c.subtotal);
        // The VAT is an unrounded fraction, so it is compared within a small tolerance.
        EXPECT_NEAR(t.vat, c.vat, 1e-9);
        EXPECT_DOUBLE_EQ(t.total, c.total);
        // The discount is reported as given, even the 20000 against a subtotal of 8000; a NaN
        // becomes 0.
        EXPECT_DOUBLE_EQ(t.discount, std::isfinite(c.discount) ? c.discount : 0);
        EXPECT_DOUBLE_EQ(t.vat_rate, c.rate);
    }
}

// Change is what was paid above the total, whatever the method. A shortfall becomes a balance only
// on credit, 14600 - 5000 = 9600, while cash that falls short gives neither change nor balance.
TEST(CartTotals, OnlyACreditSaleKeepsABalance) {
    struct Case {
        const char* method;
        double total, paid, change, balance;
    };
    const Case cases[] = {
        {"Cash", 14500, 20000, 5500, 0},          {"Cash", 14500, 10000, 0, 0},
        {"Credit / Account", 14600, 5000, 0, 9600}, {"Credit / Account", 14600, 20000, 5400, 0},
        {"credit / account", 14600, 5000, 0, 0},  // only the exact label is a credit sale
        {"Split", 14500, 14500, 0, 0},            {"Mobile Money", 0, 3000, 3000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.paid));
        PaymentOutcome o = payment_outcome(c.total, c.method, c.paid);
        EXPECT_DOUBLE_EQ(o.change, c.change);
        EXPECT_DOUBLE_EQ(o.balance, c.balance);
    }
}

// At most two decimals, with trailing zeros dropped: 12.345 prints as 12.35 and 7.50 as 7.5.
TEST(CartTotals, RateInPercentAsPrinted) {
    EXPECT_EQ(vat_percent_text(0.18), "18");
    EXPECT_EQ(vat_percent_text(0.075), "7.5");
    EXPECT_EQ(vat_percent_text(0.12345), "12.35");
    EXPECT_EQ(vat_percent_text(0), "0");
}

TEST_F(StoreTest, ACompletedSaleStoresExactlyTheCartTotals) {
    clock::FixedClock at("2026-06-30T14:05:00");
    set_setting("vat_rate", "0.16");
    auto soda = add_product({.name = "Soda", .price = 1333.33, .stock = 10, .vat = true});
    auto meat = add_product({.name = "Meat", .price = 18999, .stock = 10, .vat = true, .unit = "kg"});
    auto soap = add_product({.name = "Soap", .price = 2499.99, .stock = 10});
    auto cut = add_product({.name = "Haircut", .price = 7000, .stock = 0, .kind = "Service"});
    // Mixes prices with cents, a weight of 0.35, a line without VAT and a service with no stock,
    // since rounding differences would show in such a cart. The subtotal is 3999.99 + 6649.65 +
    // 2499.99 + 7000 = 20149.63.
    Cart cart = {line_for(soda, 3), line_for(meat, 0.35), line_for(soap, 1), line_for(cut, 1)};
    SaleDetails d;
    d.paid = 40000;
    // The discount goes in as text here, and must give the same result as the number 777.5 below.
    d.order_disc = "777.5";
    SaleResult r = complete_sale(cart, d);

    CartTotals t = cart_totals(cart, 777.5, vat_rate().value);
    auto sale = q1("SELECT * FROM sales");
    // Plain equality on purpose: the stored amounts must equal the computed ones exactly, not just
    // nearly.
    EXPECT_EQ(sale->real("subtotal"), t.subtotal);
    EXPECT_EQ(sale->real("discount"), t.discount);
    EXPECT_EQ(sale->real("vat"), t.vat);
    EXPECT_EQ(sale->real("total"), t.total);
    EXPECT_EQ(sale->real("change_given"), 40000 - t.total);
    EXPECT_EQ(r.subtotal, t.subtotal);
    EXPECT_EQ(r.vat, t.vat);
    EXPECT_EQ(r.total, t.total);
}

}  // namespace
}  // namespace duvarin
