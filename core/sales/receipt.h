#pragma once
// Receipt and invoice texts (monospaced: 40 columns for receipts, 42 for invoices), and
// saving a receipt as a file for sending.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/sales/cart_line.h"

namespace duvarin {

// A sale's figures as a receipt prints them: the SaleResult and what the checkout sent.
struct ReceiptFigures {
    std::string ref;
    double subtotal = 0;
    double vat_amount = 0;
    double total = 0;
    double order_disc = 0;
    std::string method;
    double paid = 0;
    double change = 0;
    std::string customer_name;
    std::string served_by;
    double balance = 0;
    std::string rx_presc;
    std::string rx_no;
    std::string momo_provider;
    std::string momo_ref;
};

// One item line as a receipt prints it.
struct ReceiptItem {
    std::string name;
    double qty = 0;
    double unit_price = 0;
    double line_total = 0;
};

// Everything one receipt shows, in its own words; render_receipt only lays it out, so
// every receipt of the program is drawn by the same code.
struct ReceiptContent {
    ReceiptFigures figures;  // printed as they are ("-" for an empty cashier)
    std::vector<ReceiptItem> items;
    std::string date;                      // after "Date: "
    std::string vat_label = "incl. VAT";   // left of the VAT amount
    std::string balance_label = "Balance on account";
    bool show_balance = false;
    bool reprint_banner = false;  // "** REPRINT **" under the letterhead
    bool voided = false;          // "*** VOIDED ***" above the closing line
};

// The 40-column receipt text. The mobile-money line is printed when a provider or a
// reference is given.
std::string render_receipt(const ReceiptContent& c);

// What the checkout's receipt shows for these figures: dated now, the VAT line naming
// the `vat_rate` setting, a balance above 0 "on account".
ReceiptContent checkout_receipt(std::vector<ReceiptItem> items, const ReceiptFigures& f);

// The receipt of a sale just completed, as the checkout shows and prints it.
std::string build_receipt_text(const Cart& cart, const ReceiptFigures& f);

// A stored sale's receipt rebuilt from the database, marked "** REPRINT **", with its
// stored date, "BALANCE OWED" while it is a credit sale, and a voided mark; nothing
// when no sale has that reference.
std::optional<std::string> receipt_for_sale(const std::string& sale_ref);

// The till's reprint of a stored sale (by row id): the line "*** REPRINT ***  (original
// sale {ref} on {date})", then the receipt the checkout printed, built from the stored
// figures the same way (dated now; no mobile-money line). A voided sale says so: its
// first line is "*** REPRINT ***  *** VOIDED ***  (original sale {ref} on {date})" and
// its body carries the "*** VOIDED ***" mark. Nothing when there is no such sale.
std::optional<std::string> reprint_receipt(std::int64_t sale_id);

// The 40-column credit note of a return: the goods back with their value, the refund and
// how it went, the receipt it refers to; "** REPRINT **" under the heading when asked.
// Nothing when no return has that reference.
std::optional<std::string> credit_note_text(const std::string& return_ref, bool reprint = false);

// A printable invoice; nothing when there is no such invoice.
std::optional<std::string> invoice_text(std::int64_t invoice_id);

// Writes the text to "{ref}.txt" in receipts_dir() (a time stamp when the reference is
// empty; a demo run has a folder of its own) and returns the file's path.
std::filesystem::path save_receipt_file(const std::string& text, const std::string& ref = "");

namespace layout {
// Padded to `width` with the extra blank on the right; a text as wide or wider is kept.
std::string center(const std::string& text, std::size_t width);
// Left text padded to width - right_width, right text padded on the left to right_width.
std::string two_col(const std::string& left, const std::string& right, std::size_t width,
                    std::size_t right_width);
// Display width in characters (UTF-8 code points).
std::size_t text_width(const std::string& text);
// The first n characters (code points) of a UTF-8 text.
std::string first_chars(const std::string& text, std::size_t n);
}  // namespace layout

}  // namespace duvarin
