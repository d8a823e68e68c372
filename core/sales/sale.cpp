#include "sales/sale.h"

#include <cmath>

#include "accounts/audit.h"
#include "network/forwarded_calls.h"
#include "sales/cart_totals.h"
#include "sales/stock.h"
#include "store/clock.h"
#include "store/db.h"
#include "store/errors.h"
#include "store/money.h"
#include "store/settings.h"
#include "store/transaction.h"

namespace duvarin {

namespace {

std::string pad3(long long n) {
    std::string s = std::to_string(n);
    return s.size() >= 3 ? s : std::string(3 - s.size(), '0') + s;
}

std::string join_batches(const std::vector<ConsumedLot>& lots) {
    std::string out;
    for (const auto& lot : lots) {
        if (lot.batch_no.empty()) continue;
        if (!out.empty()) out += "; ";
        out += lot.batch_no;
    }
    return out;
}

std::string first_expiry(const std::vector<ConsumedLot>& lots) {
    for (const auto& lot : lots)
        if (lot.expiry_date && !lot.expiry_date->empty()) return *lot.expiry_date;
    return "";
}

struct CheckedLine {
    const CartLine* line;
    bool service;
};

void require_quantity(const CartLine& l) {
    if (!std::isfinite(l.qty) || l.qty <= 0) {
        std::string who = l.product_name.empty() ? "a cart line" : l.product_name;
        throw UserError("The quantity of " + who + " must be above zero.");
    }
}

}  // namespace

std::string next_sale_ref() {
    std::string prefix = "S" + clock::format(clock::local_now(), "%Y%m%d");
    // GLOB is a case-sensitive prefix match that can use the sale_ref index.
    auto last = q1("SELECT sale_ref FROM sales WHERE sale_ref GLOB ? ORDER BY id DESC LIMIT 1",
                   {prefix + "*"});
    if (!last) return prefix + "-001";
    std::string ref = last->text("sale_ref");
    auto dash = ref.rfind('-');
    long long n = 0;
    if (dash != std::string::npos) {
        try {
            n = std::stoll(ref.substr(dash + 1));
        } catch (...) {
            n = 0;
        }
    }
    return prefix + "-" + pad3(n + 1);
}

SaleResult complete_sale(const Cart& cart, const SaleDetails& d) {
    if (is_client()) return forward_complete_sale(cart, d);
    double order_disc = d.order_disc.real(0.0);  // cart_totals drops what is not finite
    double paid = d.paid.real(0.0);
    if (!std::isfinite(paid)) paid = 0;

    // Held from the stock check to the last stock movement: no two sales can take the
    // same units or the same reference.
    Transaction tx;
    std::vector<CheckedLine> checked;
    double commission = 0;
    for (const CartLine& line : cart) {
        require_quantity(line);
        std::optional<Row> product;
        if (line.product_id)
            product = q1("SELECT stock_qty, name, kind, commission_pct FROM products WHERE id=?",
                         {*line.product_id});
        bool service = !product || product->text("kind") == "Service";
        if (product && !service) {
            double stock = product->real("stock_qty", 0.0);
            if (line.qty > stock)
                throw UserError("Only " + qty_text(stock) + " of " + product->text("name") +
                                " left — another till may have just sold it.");
        }
        double pct = product ? product->real("commission_pct", 0.0) : line.commission_pct.value_or(0);
        if (service && pct != 0) commission += line.line_total * pct / 100.0;
        checked.push_back({&line, service});
    }
    commission = round_half_even(commission, 2);

    // The checkout shows these same figures: what is stored is what was on the screen.
    const CartTotals t = cart_totals(cart, order_disc, vat_rate().value);
    const PaymentOutcome paid_out = payment_outcome(t.total, d.method, paid);
    std::string status = paid_out.balance > 0 ? "Credit" : "Completed";

    std::string ref = next_sale_ref();
    std::int64_t sale_id = *ex(
        "INSERT INTO sales(sale_ref, sale_date, customer_name, subtotal, discount, vat, total, "
        "paid_amount, change_given, payment_method, status, served_by, notes, prescriber_name, "
        "prescription_no, momo_provider, momo_ref, staff, commission) "
        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {ref, clock::today(), d.customer_name, t.subtotal, t.discount, t.vat, t.total, paid,
         paid_out.change, d.method, status, d.served_by, d.notes, d.rx_presc, d.rx_no,
         d.momo_provider, d.momo_ref, d.staff, commission});

    if (t.discount > 0)
        log_audit(d.served_by, "Discount",
                  money(t.discount) + " on " + ref + " (" + d.customer_name + ")");

    for (const CheckedLine& c : checked) {
        const CartLine& line = *c.line;
        std::string batch_no, expiry;
        if (!c.service) {
            auto lots = deduct_stock(*line.product_id, line.qty, "Sale " + ref);
            batch_no = join_batches(lots);
            expiry = first_expiry(lots);
        }
        ex("INSERT INTO sale_items(sale_id, product_id, product_name, unit, qty, unit_price, "
           "discount_pct, line_total, batch_no, expiry_date) VALUES(?,?,?,?,?,?,?,?,?,?)",
           {sale_id, line.product_id, line.product_name, line.unit, line.qty, line.unit_price,
            line.discount_pct, line.line_total, batch_no, expiry});
    }
    tx.commit();
    return {ref, t.subtotal, t.vat, t.total, paid_out.change, paid_out.balance};
}

}  // namespace duvarin
