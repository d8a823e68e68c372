/*
 * Receipts, credit notes and invoices are built as lists of fixed-width text lines and joined at
 * the end. A checkout receipt is first turned into a content record and then laid out, so the
 * layout can also serve content prepared elsewhere; credit notes and invoices are read straight
 * from their stored rows. All three share the letterhead and footer settings, which are read at
 * the moment of rendering. Amounts are printed as given or stored, apart from the invoice balance,
 * which is worked out here. Saving to a file is a separate last step.
 */
#include "core/sales/receipt.h"

#include <fstream>
#include <vector>

#include "core/sales/cart_totals.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/run_files.h"
#include "core/store/settings.h"
#include "core/store/text.h"

namespace duvarin {

using layout::center;

namespace {

constexpr std::size_t kReceiptWidth = 40;
constexpr std::size_t kInvoiceWidth = 42;

std::string plain(double x) { return group_thousands(x); }

// Settings left empty drop their line, so the block's height varies; only the name is always
// there, as "Business" when unset. Since settings are read now, a copy printed later carries the
// details of that later day.
std::vector<std::string> letterhead(std::size_t width) {
    std::vector<std::string> out;
    out.push_back(center(get_setting("company_name", "Business"), width));
    auto add_if = [&](const char* key, const std::string& prefix) {
        std::string v = get_setting(key, "");
        if (!v.empty()) out.push_back(center(prefix + v, width));
    };
    add_if("company_address", "");
    add_if("company_pobox", "P.O. Box ");
    add_if("company_phone", "Tel: ");
    add_if("company_email", "");
    std::string tin = get_setting("company_tin", ""), reg = get_setting("company_reg_no", "");
    std::string ids;
    if (!tin.empty()) ids = "TIN: " + tin;
    // Both ids share one line, with the two spaces only between them: "TIN: 123  Reg: 45", or
    // "Reg: 45" alone.
    if (!reg.empty()) ids += (ids.empty() ? "" : "  ") + std::string("Reg: ") + reg;
    if (!ids.empty()) out.push_back(center(ids, width));
    return out;
}

// Newlines go between lines only; the text does not end with one.
std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

// One split for all receipt rows, so the right-hand amounts line up between items and totals.
std::string rcol(const std::string& l, const std::string& r) {
    return layout::two_col(l, r, kReceiptWidth, 14);
}

// Each item takes two lines, the name cut to the paper width and then quantity, price and line
// total. The closing rule is part of the block, so callers go straight on with the totals.
void item_lines(std::vector<std::string>& out, const std::vector<ReceiptItem>& items) {
    out.push_back(std::string(kReceiptWidth, '-'));
    out.push_back(rcol("Item", "Amount"));
    out.push_back(std::string(kReceiptWidth, '-'));
    for (const auto& it : items) {
        out.push_back(layout::first_chars(it.name, kReceiptWidth));
        out.push_back(
            rcol("  " + qty_text(it.qty) + " x " + plain(it.unit_price), plain(it.line_total)));
    }
    out.push_back(std::string(kReceiptWidth, '-'));
}

// One filled field is enough to print both lines, with "-" showing the gap: no prescriber and
// number 881 gives "Prescriber: -" and "Rx no.: 881". With neither, not even the rule is printed.
void prescriber_block(std::vector<std::string>& out, const std::string& presc,
                      const std::string& no) {
    if (presc.empty() && no.empty()) return;
    out.push_back(std::string(kReceiptWidth, '-'));
    out.push_back("Prescriber: " + (presc.empty() ? std::string("-") : presc));
    out.push_back("Rx no.: " + (no.empty() ? std::string("-") : no));
}

std::string dash_if_empty(const std::string& s) { return s.empty() ? "-" : s; }

}  // namespace

// Pure layout: no figure is recalculated or checked, so the caller must hand over amounts that
// already agree. The reprint, balance and voided parts appear only by their flags.
std::string render_receipt(const ReceiptContent& c) {
    const ReceiptFigures& f = c.figures;
    std::vector<std::string> out = letterhead(kReceiptWidth);
    out.push_back(std::string(kReceiptWidth, '='));
    if (c.reprint_banner) out.push_back(center("** REPRINT **", kReceiptWidth));
    out.push_back("Receipt: " + f.ref);
    out.push_back("Date: " + c.date + "   Cashier: " + dash_if_empty(f.served_by));
    out.push_back("Customer: " + f.customer_name);
    item_lines(out, c.items);
    out.push_back(rcol("Subtotal", plain(f.subtotal)));
    // The discount is held as a positive amount and gets its minus sign here.
    if (f.order_disc > 0) out.push_back(rcol("Discount", "-" + plain(f.order_disc)));
    out.push_back(rcol("TOTAL", money(f.total)));
    // Placed below TOTAL because the VAT is already inside it; zero VAT prints no line.
    if (f.vat_amount > 0) out.push_back(rcol(c.vat_label, plain(f.vat_amount)));
    out.push_back(rcol("Paid (" + f.method + ")", money(f.paid)));
    // Either field is enough: a reference X1 without a provider prints "Mobile Money ref: X1", and
    // a provider without a reference ends in "ref: -".
    if (!f.momo_provider.empty() || !f.momo_ref.empty())
        out.push_back((f.momo_provider.empty() ? "Mobile Money" : f.momo_provider) +
                      " ref: " + dash_if_empty(f.momo_ref));
    out.push_back(rcol("Change", money(f.change)));
    if (c.show_balance) out.push_back(rcol(c.balance_label, money(f.balance)));
    prescriber_block(out, f.rx_presc, f.rx_no);
    if (c.voided) {
        out.push_back(std::string(kReceiptWidth, '='));
        out.push_back(center("*** VOIDED ***", kReceiptWidth));
    }
    out.push_back(std::string(kReceiptWidth, '='));
    out.push_back(center(get_setting("receipt_footer", "Thank you!"), kReceiptWidth));
    return join(out);
}

// Stamps the current local time and the VAT rate set now, so it suits a sale being completed, not
// an old one. The reprint and voided flags and the balance label keep their defaults.
ReceiptContent checkout_receipt(std::vector<ReceiptItem> items, const ReceiptFigures& f) {
    ReceiptContent c;
    c.figures = f;
    c.items = std::move(items);
    c.date = clock::format(clock::local_now(), "%Y-%m-%d %H:%M");
    c.vat_label = "incl. VAT " + vat_percent_text(vat_rate().value) + "%";
    c.show_balance = f.balance > 0;
    return c;
}

std::string build_receipt_text(const Cart& cart, const ReceiptFigures& f) {
    std::vector<ReceiptItem> items;
    // The line total is taken from the cart as it is, not multiplied out again from quantity and
    // price.
    for (const CartLine& l : cart) items.push_back({l.product_name, l.qty, l.unit_price, l.line_total});
    return render_receipt(checkout_receipt(std::move(items), f));
}

// Works from the stored return alone, so a first print and a reprint differ only in the banner,
// apart from settings or user names changed since. An unknown reference gives nullopt; the newest
// row wins if several carry the same one.
std::optional<std::string> credit_note_text(const std::string& return_ref, bool reprint) {
    auto r = q1("SELECT * FROM returns WHERE return_ref=? ORDER BY id DESC LIMIT 1", {return_ref});
    if (!r) return std::nullopt;
    std::vector<std::string> out = letterhead(kReceiptWidth);
    out.push_back(std::string(kReceiptWidth, '='));
    out.push_back(center("CREDIT NOTE", kReceiptWidth));
    if (reprint) out.push_back(center("** REPRINT **", kReceiptWidth));
    out.push_back("Credit note: " + r->text("return_ref"));
    // Only the date comes from the sale; if its row is not found, the bracketed date is left out
    // and the reference still prints.
    auto sale = q1("SELECT sale_date FROM sales WHERE id=?", {r->integer("sale_id", 0)});
    out.push_back("For receipt: " + r->text("sale_ref") +
                  (sale ? " (" + sale->text("sale_date") + ")" : std::string()));
    // The cashier by the name a receipt prints: the full name where the account has one.
    std::string by = r->text("served_by");
    // NULLIF turns an empty full name into NULL so that COALESCE falls through to the username.
    // Without a matching account the stored served_by stays.
    if (auto u = q1("SELECT COALESCE(NULLIF(full_name, ''), username) AS n FROM users WHERE username=?", {by}))
        by = u->text("n");
    // Sixteen characters reach the minutes: "2026-12-18T14:05:33" becomes "2026-12-18 14:05",
    // skipping the separator at position 10. Anything shorter falls back to the plain return date.
    const std::string when = r->text("created_at");
    out.push_back("Date: " + (when.size() >= 16 ? when.substr(0, 10) + " " + when.substr(11, 5)
                                                : r->text("return_date")));
    out.push_back(layout::first_chars("Cashier: " + dash_if_empty(by), kReceiptWidth));
    out.push_back(layout::first_chars("Customer: " + dash_if_empty(r->text("customer_name")), kReceiptWidth));
    out.push_back(layout::first_chars("Reason: " + r->text("reason") +
                                          (is_blank(r->text("note")) ? std::string() : " — " + r->text("note")),
                                      kReceiptWidth));
    std::vector<ReceiptItem> items;
    std::vector<std::string> written_off;
    for (const Row& it : q("SELECT product_name, qty, unit_price, line_total, restocked, product_id "
                           "FROM return_items WHERE return_id=? ORDER BY id",
                           {r->integer("id")})) {
        items.push_back({it.text("product_name"), it.real("qty", 0.0), it.real("unit_price", 0.0),
                         it.real("line_total", 0.0)});
        // A line without a product id is not listed as written off, even though it was not
        // restocked either.
        if (it.integer("restocked", 0) == 0 && !it.is_null("product_id"))
            written_off.push_back(it.text("product_name"));
    }
    item_lines(out, items);
    // Without a discount the subtotal would only repeat the total, so both rows hang on this test.
    const double discount = r->real("discount", 0.0);
    if (discount > 0) {
        out.push_back(rcol("Subtotal", plain(r->real("subtotal", 0.0))));
        out.push_back(rcol("Discount share", "-" + plain(discount)));
    }
    out.push_back(rcol("TOTAL RETURNED", money(r->real("total", 0.0))));
    if (r->real("vat", 0.0) > 0) out.push_back(rcol("incl. VAT", plain(r->real("vat", 0.0))));
    if (r->real("debt_reduced", 0.0) > 0)
        out.push_back(rcol("Off the balance owed", money(r->real("debt_reduced", 0.0))));
    // Shows how the return was settled. Of 50 returned, 30 off the debt and 20 in cash prints both
    // rows; all 50 off the debt prints only the balance row; with no debt reduced, the refund row
    // prints even at zero.
    if (r->real("refund", 0.0) > 0 || r->real("debt_reduced", 0.0) <= 0)
        out.push_back(rcol("Refund (" + r->text("refund_method") + ")", money(r->real("refund", 0.0))));
    for (const std::string& name : written_off)
        out.push_back(layout::first_chars("Written off: " + name, kReceiptWidth));
    out.push_back(std::string(kReceiptWidth, '='));
    out.push_back(center(get_setting("receipt_footer", "Thank you!"), kReceiptWidth));
    return join(out);
}

// The name billed comes from the invoice row, but phone, email and TIN come from the customer's
// record as it is now. If that record is gone, the invoice still prints without them.
std::optional<std::string> invoice_text(std::int64_t invoice_id) {
    auto inv = q1("SELECT * FROM invoices WHERE id=?", {invoice_id});
    if (!inv) return std::nullopt;
    std::optional<Row> customer;
    if (!inv->is_null("customer_id"))
        customer = q1("SELECT * FROM customers WHERE id=?", {inv->integer("customer_id")});
    // Invoices are wider than receipts, so rcol cannot be reused here.
    auto col = [](const std::string& l, const std::string& r) {
        return layout::two_col(l, r, kInvoiceWidth, 16);
    };
    const std::string eq(kInvoiceWidth, '='), dash(kInvoiceWidth, '-');

    std::vector<std::string> out = letterhead(kInvoiceWidth);
    out.push_back(eq);
    out.push_back(center("I N V O I C E", kInvoiceWidth));
    out.push_back(eq);
    out.push_back("Invoice no.: " + inv->text("number"));
    out.push_back("Issue date : " + inv->text("issue_date"));
    out.push_back("Due date   : " + inv->text("due_date"));
    out.push_back(dash);
    out.push_back("BILL TO:");
    out.push_back("  " + inv->text("customer_name"));
    if (customer) {
        if (!customer->text("phone").empty()) out.push_back("  Tel: " + customer->text("phone"));
        if (!customer->text("email").empty()) out.push_back("  " + customer->text("email"));
        if (!customer->text("tin").empty()) out.push_back("  TIN: " + customer->text("tin"));
    }
    std::string notes = inv->text("notes");
    if (!is_blank(notes)) {
        out.push_back(dash);
        out.push_back("DETAILS:");
        std::size_t start = 0;
        // The "<=" is deliberate: after a final newline start equals the size, where substr still
        // gives an empty string, so "a\n" prints "a" and one empty line.
        while (start <= notes.size()) {
            std::size_t nl = notes.find('\n', start);
            std::string line =
                notes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            // Notes with Windows line ends would otherwise carry a stray carriage return into the
            // text.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Forty plus the two-space indent fills the 42 columns. The cut ignores word ends: 95
            // plain letters become 40, 40 and 15. Going on at head.size() relies on first_chars
            // giving back an unpadded prefix, counted in bytes there.
            while (layout::text_width(line) > 40) {
                std::string head = layout::first_chars(line, 40);
                out.push_back("  " + head);
                line = line.substr(head.size());
            }
            out.push_back("  " + line);
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }
    // Overpayment is accepted, so the balance is held at 0: 120 paid on 100 shows 120 paid and
    // nothing due.
    double total = inv->real("total"), paid = inv->real("paid_amount", 0.0);
    out.push_back(dash);
    out.push_back(col("Subtotal", plain(inv->real("subtotal"))));
    if (inv->real("vat") > 0) out.push_back(col("VAT", plain(inv->real("vat"))));
    out.push_back(col("TOTAL", money(total)));
    out.push_back(col("Paid to date", money(paid)));
    out.push_back(col("BALANCE DUE", money(std::max(0.0, total - paid))));
    out.push_back(dash);
    out.push_back("Status: " + inv->text("status"));
    // The payment line needs a phone number to be of use, so without one it is left out.
    std::string phone = get_setting("company_phone", "");
    if (!phone.empty())
        out.push_back("Please pay to: " + get_setting("company_name", "") + " (" + phone + ")");
    out.push_back(eq);
    out.push_back(center(get_setting("receipt_footer", "Thank you for your business!"), kInvoiceWidth));
    return join(out);
}

// Returns the path written. A file of the same name is replaced, so saving one reference again
// leaves a single file with the latest text.
std::filesystem::path save_receipt_file(const std::string& text, const std::string& ref) {
    std::filesystem::path folder = receipts_dir();
    std::filesystem::create_directories(folder);
    std::string name = ref.empty() ? clock::format(clock::local_now(), "%Y%m%d_%H%M%S") : ref;
    // Separators would make the name point into another folder; "A/1" is saved as "A-1.txt".
    for (char& c : name)
        if (c == '/' || c == '\\') c = '-';
    if (name == "." || name == "..") name = "receipt";
    std::filesystem::path file = folder / (name + ".txt");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot write " + file.string());
    out << text;
    // Text may still be buffered until close, so a full disk can show up only here; the second
    // test catches it.
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + file.string());
    return file;
}

}  // namespace duvarin
