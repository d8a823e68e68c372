/*
 * Trims blanks and lowers or compares ASCII letters byte by byte, without consulting the process
 * locale.
 */
#include "core/store/text.h"

namespace duvarin {

namespace {
char lower_char(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

std::string trimmed(std::string_view s) {
    auto b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    // Both positions are inclusive, hence the + 1: for " ab " the first is 1 and the last is 2,
    // giving a length of 2.
    return std::string(s.substr(b, s.find_last_not_of(kBlanks) - b + 1));
}

bool is_blank(std::string_view s) {
    return s.find_first_not_of(kBlanks) == std::string_view::npos;
}

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower_char(c);
    return out;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower_char(s[i]) != lower_char(prefix[i])) return false;
    return true;
}

}  // namespace duvarin
