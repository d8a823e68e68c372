/*
 * Measures, cuts and pads UTF-8 text for fixed-width receipt lines. Padding relies on text_width,
 * not byte length, and text that is too long is never shortened by it.
 */
#include "core/sales/receipt.h"

namespace duvarin::layout {

// Widths count code points, so "—" or "é" take one column like on a receipt printer.
std::size_t text_width(const std::string& text) {
    std::size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx; skipping them counts each character once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string first_chars(const std::string& text, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Cuts only where a new character starts, never inside one.
            if (seen == n) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

std::string center(const std::string& text, std::size_t width) {
    std::size_t w = text_width(text);
    if (w >= width) return text;
    std::size_t pad = width - w;
    // An odd space goes right: "abc" in 8 columns gets 2 before and 3 after.
    std::size_t left = pad / 2;
    return std::string(left, ' ') + text + std::string(pad - left, ' ');
}

std::string two_col(const std::string& left, const std::string& right, std::size_t width,
                    std::size_t right_width) {
    // Unsigned subtraction: right_width must not exceed width.
    std::size_t left_width = width - right_width;
    std::string out = left;
    std::size_t lw = text_width(left);
    if (lw < left_width) out += std::string(left_width - lw, ' ');
    std::size_t rw = text_width(right);
    if (rw < right_width) out += std::string(right_width - rw, ' ');
    return out + right;
}

}  // namespace duvarin::layout
