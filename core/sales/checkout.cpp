#include "core/sales/checkout.h"

#include <array>
#include <cmath>

#include "core/store/audit.h"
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

struct CheckoutArgs {
    static constexpr std::array<const char*, 15> kNames{
        "cart",     "customer_name", "method",   "paid",          "served_by",
        "order_disc", "notes",       "rx_presc", "rx_no",         "momo_provider",
        "momo_ref", "staff",         "tab_id",   "approved_by",   "cashier_username"};
    static constexpr std::size_t kRequired = 5;
    CheckoutRequest r;

    WireJson to_wire() const {
        WireJson j = sale_to_wire(r.cart, r.details);
        j.push_back(r.tab_id ? WireJson(*r.tab_id) : WireJson(nullptr));
        j.push_back(r.approved_by);
        j.push_back(r.cashier_username);
        return j;
    }
    static CheckoutArgs from_wire(const WireArgs& a) {
        CheckoutArgs out;
        CheckoutRequest& r = out.r;
        sale_from_wire(a, r.cart, r.details);
        r.tab_id = a.optional_whole(12);
        r.approved_by = a.text(13);
        r.cashier_username = a.text(14);
        return out;
    }
};

bool names_nobody(const std::string& customer) {
    std::string c = lower_ascii(trimmed(customer));
    return c.empty() || c == "walk-in";
}

double finite_or_zero(double x) { return std::isfinite(x) ? x : 0.0; }

SaleResult complete_checkout_here(const CheckoutArgs& args) {
    const CheckoutRequest& r = args.r;
    const SaleDetails& d = r.details;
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
    const double disc = finite_or_zero(d.order_disc.real(0.0));
    const CartTotals t = cart_totals(r.cart, disc, vat_rate().value);
    const PaymentOutcome out = payment_outcome(t.total, d.method, finite_or_zero(d.paid.real(0.0)));
    if (out.balance > 0 && names_nobody(d.customer_name))
        throw UserError(
            "A debt needs the customer's name: type who owes the balance under Customer, or "
            "take the full amount now.");

    SaleResult result = complete_sale(r.cart, d);
    if (!r.approved_by.empty() && t.discount > 0)
        log_audit(r.approved_by, "Approved discount",
                  money(t.discount) + " approved for " + r.cashier_username);
    if (tab) {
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
