/*
 * Loads a product file in two stages: file_text brings in the bytes, and checked_text turns them
 * into text the importer can read. Both answer nothing on failure, after adding a line to the
 * caller's ImportResult, so the optional must be tested before going on. The whole file is held in
 * memory, which is why its size is checked before it is opened.
 */
#include "core/maintenance/product_csv_text.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace duvarin {

namespace {

// The limit is inclusive: a file of exactly 67,108,864 bytes still passes.
constexpr std::uintmax_t kMaxFileBytes = 64ull * 1024 * 1024;

std::string read_file(const std::filesystem::path& path) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) throw std::runtime_error("Cannot open " + path.string() + ": " + ec.message());
    if (size > kMaxFileBytes) throw std::runtime_error("The file is too large to be a product list.");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot open " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

bool is_valid_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c >> 5) == 0x6) {
            n = 1, cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            n = 2, cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + n, so a sequence cut off by the end of the text
        // is refused before s[i + k] could read past it.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) |
            // 0x29 = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
            cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

namespace product_csv {

std::optional<std::string> file_text(const std::filesystem::path& path, ImportResult& result) {
    try {
        return read_file(path);
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
        return std::nullopt;
    }
}

std::optional<std::string> checked_text(std::string text, ImportResult& result) {
    // The mark is itself valid UTF-8, so it would pass the check below and stay glued to the first
    // column's name.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    if (!is_valid_utf8(text)) {
        result.problems.push_back(
            "The file is not UTF-8 text. Save it as \"CSV UTF-8\" and import it again.");
        return std::nullopt;
    }
    return text;
}

}  // namespace product_csv

}  // namespace duvarin
