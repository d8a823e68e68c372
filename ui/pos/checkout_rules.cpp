/*
 * Works out what the checkout column shows and whether the sale may be completed, from the cart
 * and the texts as typed. checkout_figures reads each text through read_typed, takes the total
 * from cart_totals and picks the change line by method and amount paid. A refused text counts as 0
 * and leaves an error beside its figure; completion_refusal then takes those figures and returns
 * the first reason to stop. Nothing is kept between calls, so the figures have to be worked out
 * again after every change of cart or entry.
 */
#include "ui/pos/checkout_rules.h"

#include <algorithm>

#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/payment_method.h"
#include "core/store/role.h"
#include "ui/widgets/palette.h"

namespace duvarin::ui {

namespace {

constexpr const char* kWhite = "white";

struct Typed {
    double value = 0;
    std::string error;
};

// People's numbers: every "," dropped, empty is 0. What cannot be a sum of money (not a
// number, "nan", "inf", below zero) is refused with the field's name instead of being
// taken as 0 behind the cashier's back.
Typed read_typed(const std::string& text, const std::string& field) {
    // "12,500" becomes "12500". A comma is never a decimal sign here: "1,5" is read as 15.
    std::string plain;
    for (char c : text)
        if (c != ',') plain += c;
    const TypedAmount typed = read_typed_amount(plain);
    switch (typed.kind) {
        case TypedAmount::Blank:
            // An empty field is a valid 0 and carries no error, unlike a text that is refused.
            return {};
        case TypedAmount::NotANumber:
            return {0, field + " must be a number."};
        case TypedAmount::Negative:
            return {0, field + " cannot be below zero."};
        case TypedAmount::Amount:
            break;
    }
    return {typed.value, ""};
}

bool is(std::string_view method, PaymentMethod m) { return parse_payment_method(method) == m; }

}  // namespace

LookColours colours_of(ChangeLook look) {
    switch (look) {
        case ChangeLook::Locked:
            return {WARN_TEXT, kWhite};
        case ChangeLook::Short:
            return {kWhite, RED};
        case ChangeLook::Change:
            return {kWhite, GREEN};
        case ChangeLook::Balance:
            return {kWhite, WARN_TEXT};
        case ChangeLook::NoChangeDue:
            break;
    }
    // NoChangeDue ends up here. The switch has no default, so a compiler that checks enum switches
    // can point to a look that was left out.
    return {MUTED, kWhite};
}

std::string CheckoutFigures::field_error() const {
    // The order is that of the checks: with both a bad discount and a bad amount, the discount's
    // sentence is given.
    for (const std::string* e : {&discount_error, &amount_error, &other_error})
        if (!e->empty()) return *e;
    return "";
}

int amount_entry_count(std::string_view method) {
    if (is(method, PaymentMethod::Split)) return 2;
    if (is(method, PaymentMethod::Cash) || is(method, PaymentMethod::Credit)) return 1;
    return 0;
}

std::string amount_caption(std::string_view method) {
    // Credit is tested first because it has one entry as well and would otherwise get the general
    // caption. checkout_figures also uses the caption as the field's name in errors, as in "Amount
    // paid now must be a number."
    if (is(method, PaymentMethod::Credit)) return "Amount paid now";
    return amount_entry_count(method) > 0 ? "Amount received" : "";
}

CheckoutFigures checkout_figures(const Cart& cart, const CheckoutEntries& in, double vat_rate,
                                 const std::string& currency) {
    CheckoutFigures f;
    Typed disc = read_typed(in.discount, "Order discount");
    f.discount_error = disc.error;
    f.totals = cart_totals(cart, disc.value, vat_rate);
    const double total = f.totals.total;
    f.shown_total = round_half_even(total);
    f.total_text = money_in(currency, total);

    f.memo = "Subtotal " + money_in(currency, f.totals.subtotal);
    // A part that is zero is left out, so a plain sale without VAT shows the subtotal alone.
    if (f.totals.discount > 0) f.memo += "   Discount -" + money_in(currency, f.totals.discount);
    if (f.totals.vat > 0)
        f.memo += "   incl. VAT " + vat_percent_text(vat_rate) + "% " + money_in(currency, f.totals.vat);

    const int entries = amount_entry_count(in.method);
    if (entries == 0) {
        // There is no entry to read, so the exact total counts as paid, and in.amount and in.other
        // are ignored even if they hold text.
        f.paid = total;
        f.look = ChangeLook::NoChangeDue;
        f.change_text = "No change due";
        return f;
    }
    Typed amount = read_typed(in.amount, amount_caption(in.method));
    f.amount_error = amount.error;
    f.paid = amount.value;
    if (entries == 2) {
        Typed other = read_typed(in.other, "Other amount");
        f.other_error = other.error;
        f.paid += other.value;
    }
    // The cashier compares with the total as shown: taking exactly that settles the sale,
    // also when the exact total has a fraction the screen does not show.
    const bool settled = f.paid >= f.shown_total;
    // With a total of 1000.4 shown as 1000, a payment of 1000 settles the sale and is raised to
    // 1000.4; without that the change would come out as -0.4.
    if (settled) f.paid = std::max(f.paid, total);

    if (is(in.method, PaymentMethod::Credit)) {
        f.look = ChangeLook::Balance;
        // Credit has no short or locked state: 2000 paid on 5000 leaves a balance of 3000, and
        // nothing paid leaves all 5000.
        f.change_text = "Balance " + money_in(currency, settled ? 0.0 : total - f.paid);
    } else if (f.paid <= 0) {
        f.look = ChangeLook::Locked;
        f.change_text = "🔒 Drawer locked";
        f.drawer_line = "Enter the amount received to open the drawer.";
    } else if (!settled) {
        f.look = ChangeLook::Short;
        f.change_text = "Short " + money_in(currency, f.shown_total - f.paid);
    } else {
        f.look = ChangeLook::Change;
        f.change_text = "Change " + money_in(currency, f.paid - total);
        f.drawer_line = "🔓 Drawer opens on completing the sale.";
    }
    return f;
}

std::optional<std::string> completion_refusal(const Cart& cart, const CheckoutEntries& in,
                                              const CheckoutFigures& f,
                                              const std::string& currency) {
    // The order matters: a field error comes before the amount test, because an unreadable amount
    // counts as 0 and would otherwise be reported as too little money.
    if (cart.empty()) return "The cart is empty.";
    if (std::string e = f.field_error(); !e.empty()) return e;
    // Credit is let through because the rest stays owed. A cash payment of 3000 on 5000 is
    // refused.
    if (!is(in.method, PaymentMethod::Credit) && f.paid < f.shown_total)
        return "Amount received (" + money_in(currency, f.paid) + ") is less than the total (" +
               money_in(currency, f.shown_total) + ").";
    return std::nullopt;
}

bool discount_needs_approval(std::string_view role, double discount) {
    return discount > 0 && !is_manager(parse_role(role));
}

}  // namespace duvarin::ui
