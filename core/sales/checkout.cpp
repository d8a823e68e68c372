/*
 * Turns a checkout request into a recorded sale and settles what goes with it. complete_checkout
 * passes the request through COMPLETE_CHECKOUT, whose arguments can travel as a positional array,
 * to complete_checkout_here. There the discount is approved before the transaction opens; the tab
 * check, the sale, the audit entry and the closing of the tab then share that transaction, so a
 * refusal on the way leaves nothing half done.
 */
#include "core/sales/checkout.h"

#include <array>
#include <cmath>

#include "core/store/audit.h"
#include "core/store/db.h"
#include "core/store/role.h"
#include "core/sales/cart_json.h"
#include "core/sales/cart_totals.h"
#include "core/sales/tabs.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/settings.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// to_wire and from_wire must agree by position: the sale's own values come first, then tab_id at
// 12, approver at 13, cashier at 14 and secret at 15, as kNames lists them.
struct CheckoutArgs {
    static constexpr std::array<const char*, 16> kNames{
        "cart",     "customer_name", "method",   "paid",          "served_by",
        "order_disc", "notes",       "rx_presc", "rx_no",         "momo_provider",
        "momo_ref", "staff",         "tab_id",   "approver",      "cashier_username",
        "approver_secret"};
    static constexpr std::size_t kRequired = 5;
    CheckoutRequest r;

    WireJson to_wire() const {
        WireJson j = sale_to_wire(r.cart, r.details);
        j.push_back(r.tab_id ? WireJson(*r.tab_id) : WireJson(nullptr));
        j.push_back(r.approval.username);
        j.push_back(r.cashier_username);
        j.push_back(r.approval.secret);
        return j;
    }
    static CheckoutArgs from_wire(const WireArgs& a) {
        CheckoutArgs out;
        CheckoutRequest& r = out.r;
        sale_from_wire(a, r.cart, r.details);
        r.tab_id = a.optional_whole(12);
        r.approval = {a.text(13), a.text(15)};
        r.cashier_username = a.text(14);
        return out;
    }
};

// Blank text and "Walk-in", in whatever letter case and with spaces around it, do not say who owes
// the money.
bool names_nobody(const std::string& customer) {
    std::string c = lower_ascii(trimmed(customer));
    return c.empty() || c == "walk-in";
}

double finite_or_zero(double x) { return std::isfinite(x) ? x : 0.0; }

// The role comes from the users table, not from the request; an unknown or inactive user counts as
// no manager.
bool sells_as_manager(const std::string& username) {
    auto row = q1("SELECT role FROM users WHERE username = ? AND active = 1", {username});
    return row && is_manager(parse_role(row->text("role")));
}

SaleResult complete_checkout_here(const CheckoutArgs& args) {
    const CheckoutRequest& r = args.r;
    const SaleDetails& d = r.details;
    const double disc = finite_or_zero(d.order_disc.real(0.0));
    // A cashier's discount is checked here, where the data is: a till cannot give one on
    // a manager's name alone.
    std::optional<SessionUser> approver;
    // A manager's own discount leaves approver empty, and so writes no approval entry below.
    if (disc > 0 && !sells_as_manager(r.cashier_username))
        approver = check_approval(r.approval);
    // Under the write lock from the first check: another till cannot settle the same tab
    // between the check and the sale.
    Transaction tx;
    std::optional<TabRecord> tab;
    if (r.tab_id) {
        tab = get_tab(*r.tab_id);
        if (!tab)
            throw UserError(
                "This table or room was already settled or closed on another till. "
                "Nothing was sold.");
    }
    const CartTotals t = cart_totals(r.cart, disc, vat_rate().value);
    const PaymentOutcome out = payment_outcome(t.total, d.method, finite_or_zero(d.paid.real(0.0)));
    // The balance is above 0 only for credit: 6000 paid on 10000 leaves 4000 that somebody must be
    // named for.
    if (out.balance > 0 && names_nobody(d.customer_name))
        throw UserError(
            "A debt needs the customer's name: type who owes the balance under Customer, or "
            "take the full amount now.");

    SaleResult result = complete_sale(r.cart, d);
    // Comes after the sale because the entry quotes its reference.
    if (approver)
        audit_approved(*approver, r.cashier_username, "Approved discount",
                       result.ref + " " + money(t.discount));
    if (tab) {
        // A tab without a room is just deleted.
        if (tab->room_id) set_room_status(*tab->room_id, "Needs cleaning");
        delete_tab(tab->id);
    }
    tx.commit();
    return result;
}

const Operation<CheckoutArgs, SaleResult> COMPLETE_CHECKOUT{"complete_checkout",
                                                            complete_checkout_here};

}  // namespace

SaleResult complete_checkout(const CheckoutRequest& request) {
    return COMPLETE_CHECKOUT({request});
}

}  // namespace duvarin
