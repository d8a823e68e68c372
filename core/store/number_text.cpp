/*
 * Turns text into a finite double in two stages: a scan accepts or refuses the text while copying
 * the number into a plain string, then std::from_chars converts that copy. The public readers
 * differ in whether they allow commas and in how they report a refusal: an empty optional, a kind,
 * or a UserError.
 */
#include "core/store/number_text.h"

#include <charconv>
#include <cmath>

#include "core/store/errors.h"
#include "core/store/text.h"

namespace duvarin {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the form character by character, so nothing the C library would also take
// ("0x1p3", "infinity", a leading "+-") slips through, and hands std::from_chars (which
// ignores the locale) the number without its commas.
std::optional<double> scan(std::string_view text, bool commas) {
    auto b = text.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return std::nullopt;
    std::string_view s = text.substr(b, text.find_last_not_of(kBlanks) - b + 1);

    std::string plain;
    plain.reserve(s.size());
    std::size_t i = 0, n = s.size();
    if (s[i] == '+' || s[i] == '-') {
        // std::from_chars takes a leading minus but refuses a plus, so a plus is skipped and not
        // copied.
        if (s[i] == '-') plain += '-';
        ++i;
    }
    std::size_t digits = 0, group = 0;
    bool grouped = false;
    for (; i < n; ++i) {
        if (digit(s[i])) {
            plain += s[i];
            ++digits;
            ++group;
        } else if (s[i] == ',' && commas) {
            // 1 to 3 digits before the first comma, exactly 3 after each.
            if (group == 0 || group > 3 || (grouped && group != 3)) return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            break;
        }
    }
    // No comma follows the last group to check it, so "1,23" is refused here with group at 2.
    if (grouped && group != 3) return std::nullopt;
    if (i < n && s[i] == '.') {
        plain += '.';
        // Fraction digits count too, so ".5" and "5." pass while a lone "." is refused below.
        for (++i; i < n && digit(s[i]); ++i, ++digits) plain += s[i];
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) plain += s[i++];
        std::size_t exp_digits = 0;
        for (; i < n && digit(s[i]); ++i, ++exp_digits) plain += s[i];
        if (exp_digits == 0) return std::nullopt;
    }
    // Anything left over refuses the whole text, such as the unit in "12 kg" or a comma after the
    // decimal point.
    if (i != n) return std::nullopt;

    double out = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), out);
    // The form can be right and the value still out of range: "1e999" ends here.
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(out))
        return std::nullopt;
    return out;
}

}  // namespace

std::optional<double> read_number(std::string_view text) {
    return scan(text, /*commas=*/true);
}

TypedAmount read_typed_amount(std::string_view text) {
    // Tested first, because read_number gives nothing for blank text as well and it would be
    // reported as NotANumber.
    if (is_blank(text)) return {};
    std::optional<double> n = read_number(text);
    if (!n) return {TypedAmount::NotANumber};
    if (*n < 0) return {TypedAmount::Negative};
    return {TypedAmount::Amount, *n};
}

double require_number(std::string_view text, std::string_view field) {
    if (auto n = read_number(text)) return *n;
    throw UserError(std::string(field) + " must be a number.");
}

std::optional<double> parse_number(std::string_view text) {
    return scan(text, /*commas=*/false);
}

}  // namespace duvarin
