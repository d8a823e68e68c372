#include "sales/receipt.h"

#include <cstdio>
#include <fstream>
#include <vector>

#include "maintenance/run_files.h"
#include "store/clock.h"
#include "store/db.h"
#include "store/money.h"
#include "store/settings.h"
#include "store/text.h"

namespace duvarin {

using layout::center;

namespace {

constexpr std::size_t kReceiptWidth = 40;
constexpr std::size_t kInvoiceWidth = 42;

std::string plain(double x) { return group_thousands(x); }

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
    if (!reg.empty()) ids += (ids.empty() ? "" : "  ") + std::string("Reg: ") + reg;
    if (!ids.empty()) out.push_back(center(ids, width));
    return out;
}

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

std::string rcol(const std::string& l, const std::string& r) {
    return layout::two_col(l, r, kReceiptWidth, 14);
}

// "18", "7.5": the rate in percent to two decimals, without trailing zeros.
std::string percent_text(double fraction) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", round_half_even(fraction * 100, 2));
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

struct ItemLine {
    std::string name;
    double qty, unit_price, line_total;
};

void item_lines(std::vector<std::string>& out, const std::vector<ItemLine>& items) {
    out.push_back(std::string(kReceiptWidth, '-'));
    out.push_back(rcol("Item", "Amount"));
    out.push_back(std::string(kReceiptWidth, '-'));
    for (const auto& it : items) {
        out.push_back(layout::first_chars(it.name, kReceiptWidth));
        out.push_back(rcol("  " + qty_text(it.qty) + " x " + plain(it.unit_price), plain(it.line_total)));
    }
    out.push_back(std::string(kReceiptWidth, '-'));
}

void prescriber_block(std::vector<std::string>& out, const std::string& presc,
                      const std::string& no) {
    if (presc.empty() && no.empty()) return;
    out.push_back(std::string(kReceiptWidth, '-'));
    out.push_back("Prescriber: " + (presc.empty() ? std::string("-") : presc));
    out.push_back("Rx no.: " + (no.empty() ? std::string("-") : no));
}

std::string dash_if_empty(const std::string& s) { return s.empty() ? "-" : s; }

}  // namespace

std::string build_receipt_text(const Cart& cart, const ReceiptFigures& f) {
    std::vector<std::string> out = letterhead(kReceiptWidth);
    out.push_back(std::string(kReceiptWidth, '='));
    out.push_back("Receipt: " + f.ref);
    out.push_back("Date: " + clock::format(clock::local_now(), "%Y-%m-%d %H:%M") +
                  "   Cashier: " + dash_if_empty(f.served_by));
    out.push_back("Customer: " + f.customer_name);
    std::vector<ItemLine> items;
    for (const CartLine& l : cart) items.push_back({l.product_name, l.qty, l.unit_price, l.line_total});
    item_lines(out, items);
    out.push_back(rcol("Subtotal", plain(f.subtotal)));
    if (f.order_disc > 0) out.push_back(rcol("Discount", "-" + plain(f.order_disc)));
    out.push_back(rcol("TOTAL", money(f.total)));
    if (f.vat_amount > 0)
        out.push_back(rcol("incl. VAT " + percent_text(vat_rate().value) + "%", plain(f.vat_amount)));
    out.push_back(rcol("Paid (" + f.method + ")", money(f.paid)));
    if (!f.momo_provider.empty() || !f.momo_ref.empty())
        out.push_back((f.momo_provider.empty() ? "Mobile Money" : f.momo_provider) +
                      " ref: " + dash_if_empty(f.momo_ref));
    out.push_back(rcol("Change", money(f.change)));
    if (f.balance > 0) out.push_back(rcol("Balance on account", money(f.balance)));
    prescriber_block(out, f.rx_presc, f.rx_no);
    out.push_back(std::string(kReceiptWidth, '='));
    out.push_back(center(get_setting("receipt_footer", "Thank you!"), kReceiptWidth));
    return join(out);
}

std::optional<std::string> receipt_for_sale(const std::string& sale_ref) {
    auto sale = q1("SELECT * FROM sales WHERE sale_ref=? ORDER BY id DESC LIMIT 1", {sale_ref});
    if (!sale) return std::nullopt;
    std::vector<ItemLine> items;
    for (const Row& r : q("SELECT product_name, qty, unit_price, line_total FROM sale_items "
                          "WHERE sale_id=? ORDER BY id",
                          {sale->integer("id")}))
        items.push_back({r.text("product_name"), r.real("qty"), r.real("unit_price"),
                         r.real("line_total")});

    std::string cashier = sale->text("served_by");
    if (cashier.empty()) cashier = sale->text("staff");
    std::string customer = sale->text("customer_name");
    double vat = sale->real("vat"), disc = sale->real("discount");

    std::vector<std::string> out = letterhead(kReceiptWidth);
    out.push_back(std::string(kReceiptWidth, '='));
    out.push_back(center("** REPRINT **", kReceiptWidth));
    out.push_back("Receipt: " + sale->text("sale_ref"));
    out.push_back("Date: " + sale->text("sale_date") + "   Cashier: " + dash_if_empty(cashier));
    out.push_back("Customer: " + (customer.empty() ? std::string("Walk-in") : customer));
    item_lines(out, items);
    out.push_back(rcol("Subtotal", plain(sale->real("subtotal"))));
    if (disc > 0) out.push_back(rcol("Discount", "-" + plain(disc)));
    out.push_back(rcol("TOTAL", money(sale->real("total"))));
    if (vat > 0) out.push_back(rcol("incl. VAT", plain(vat)));
    out.push_back(rcol("Paid (" + dash_if_empty(sale->text("payment_method")) + ")",
                       money(sale->real("paid_amount"))));
    if (!sale->text("momo_ref").empty()) {
        std::string provider = sale->text("momo_provider");
        out.push_back((provider.empty() ? "Mobile Money" : provider) + " ref: " +
                      sale->text("momo_ref"));
    }
    out.push_back(rcol("Change", money(sale->real("change_given"))));
    if (sale->text("status") == "Credit")
        out.push_back(rcol("BALANCE OWED", money(sale->real("total") - sale->real("paid_amount"))));
    prescriber_block(out, sale->text("prescriber_name"), sale->text("prescription_no"));
    if (sale->integer("voided") == 1) {
        out.push_back(std::string(kReceiptWidth, '='));
        out.push_back(center("*** VOIDED ***", kReceiptWidth));
    }
    out.push_back(std::string(kReceiptWidth, '='));
    out.push_back(center(get_setting("receipt_footer", "Thank you!"), kReceiptWidth));
    return join(out);
}

std::optional<std::string> invoice_text(std::int64_t invoice_id) {
    auto inv = q1("SELECT * FROM invoices WHERE id=?", {invoice_id});
    if (!inv) return std::nullopt;
    std::optional<Row> customer;
    if (!inv->is_null("customer_id"))
        customer = q1("SELECT * FROM customers WHERE id=?", {inv->integer("customer_id")});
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
        while (start <= notes.size()) {
            std::size_t nl = notes.find('\n', start);
            std::string line =
                notes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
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
    double total = inv->real("total"), paid = inv->real("paid_amount", 0.0);
    out.push_back(dash);
    out.push_back(col("Subtotal", plain(inv->real("subtotal"))));
    if (inv->real("vat") > 0) out.push_back(col("VAT", plain(inv->real("vat"))));
    out.push_back(col("TOTAL", money(total)));
    out.push_back(col("Paid to date", money(paid)));
    out.push_back(col("BALANCE DUE", money(std::max(0.0, total - paid))));
    out.push_back(dash);
    out.push_back("Status: " + inv->text("status"));
    std::string phone = get_setting("company_phone", "");
    if (!phone.empty())
        out.push_back("Please pay to: " + get_setting("company_name", "") + " (" + phone + ")");
    out.push_back(eq);
    out.push_back(center(get_setting("receipt_footer", "Thank you for your business!"), kInvoiceWidth));
    return join(out);
}

std::filesystem::path save_receipt_file(const std::string& text, const std::string& ref) {
    std::filesystem::path folder = receipts_dir();
    std::filesystem::create_directories(folder);
    std::string name = ref.empty() ? clock::format(clock::local_now(), "%Y%m%d_%H%M%S") : ref;
    for (char& c : name)
        if (c == '/' || c == '\\') c = '-';
    if (name == "." || name == "..") name = "receipt";
    std::filesystem::path file = folder / (name + ".txt");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("Cannot write " + file.string());
    out << text;
    out.close();
    if (!out) throw std::runtime_error("Cannot write " + file.string());
    return file;
}

}  // namespace duvarin
