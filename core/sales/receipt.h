#pragma once
// Receipt and invoice texts (monospaced: 40 columns for receipts, 42 for invoices), and
// saving a receipt as a file for sending.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "sales/cart_line.h"

namespace duvarin {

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

// The receipt of a sale just completed (also used for reprints of the last sale).
std::string build_receipt_text(const Cart& cart, const ReceiptFigures& f);

// A stored sale's receipt rebuilt from the database, marked as a reprint; nothing when
// no sale has that reference.
std::optional<std::string> receipt_for_sale(const std::string& sale_ref);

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
