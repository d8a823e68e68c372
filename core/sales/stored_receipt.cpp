// Receipts of stored sales: the figures are read back from the sale and drawn by the
// same renderer as the checkout's receipt.
#include <algorithm>

#include "core/sales/receipt.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/payment_method.h"

namespace duvarin {

namespace {

struct StoredSale {
    ReceiptContent content;  // figures and items exactly as stored
    std::string sale_date;
    std::string staff;
    bool credit = false;  // status "Credit": a balance still owed
    bool voided = false;
};

std::optional<StoredSale> load_sale(const std::optional<Row>& sale) {
    if (!sale) return std::nullopt;
    StoredSale s;
    ReceiptFigures& f = s.content.figures;
    f.ref = sale->text("sale_ref");
    f.subtotal = sale->real("subtotal", 0.0);
    f.vat_amount = sale->real("vat", 0.0);
    f.total = sale->real("total", 0.0);
    f.order_disc = sale->real("discount", 0.0);
    f.method = sale->text("payment_method");
    f.paid = sale->real("paid_amount", 0.0);
    f.change = sale->real("change_given", 0.0);
    f.customer_name = sale->text("customer_name");
    f.served_by = sale->text("served_by");
    f.rx_presc = sale->text("prescriber_name");
    f.rx_no = sale->text("prescription_no");
    f.momo_provider = sale->text("momo_provider");
    f.momo_ref = sale->text("momo_ref");
    for (const Row& r : q("SELECT product_name, qty, unit_price, line_total FROM sale_items "
                          "WHERE sale_id=? ORDER BY id",
                          {sale->integer("id")}))
        s.content.items.push_back({r.text("product_name"), r.real("qty", 0.0),
                                   r.real("unit_price", 0.0), r.real("line_total", 0.0)});
    s.sale_date = sale->text("sale_date");
    s.staff = sale->text("staff");
    s.credit = sale->text("status") == "Credit";
    s.voided = sale->integer("voided", 0) == 1;
    return s;
}

std::string or_text(const std::string& s, const char* fallback) { return s.empty() ? fallback : s; }

}  // namespace

std::optional<std::string> receipt_for_sale(const std::string& sale_ref) {
    auto s = load_sale(q1("SELECT * FROM sales WHERE sale_ref=? ORDER BY id DESC LIMIT 1", {sale_ref}));
    if (!s) return std::nullopt;
    ReceiptContent& c = s->content;
    ReceiptFigures& f = c.figures;
    c.reprint_banner = true;
    c.date = s->sale_date;
    if (f.served_by.empty()) f.served_by = s->staff;
    f.customer_name = or_text(f.customer_name, "Walk-in");
    f.method = or_text(f.method, "-");
    if (f.momo_ref.empty()) f.momo_provider.clear();  // the line needs a reference here
    f.balance = f.total - f.paid;
    c.show_balance = s->credit;
    c.balance_label = "BALANCE OWED";
    c.voided = s->voided;
    return render_receipt(c);
}

std::optional<std::string> reprint_receipt(std::int64_t sale_id) {
    auto s = load_sale(q1("SELECT * FROM sales WHERE id=?", {sale_id}));
    if (!s) return std::nullopt;
    ReceiptFigures f = s->content.figures;
    f.customer_name = or_text(f.customer_name, "Walk-in");
    f.method = or_text(f.method, label_of(PaymentMethod::Cash));
    f.momo_provider.clear();
    f.momo_ref.clear();
    f.balance = s->credit ? std::max(0.0, f.total - f.paid) : 0.0;
    ReceiptContent c = checkout_receipt(std::move(s->content.items), f);
    // A voided sale's reprint must not pass for a valid receipt (money back for a sale
    // already undone): the mark comes within the first 40 columns and again in the body.
    c.voided = s->voided;
    std::string mark = s->voided ? "  *** VOIDED ***" : "";
    return "*** REPRINT ***" + mark + "  (original sale " + f.ref + " on " + s->sale_date +
           ")\n" + render_receipt(c);
}

}  // namespace duvarin
