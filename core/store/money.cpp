#include "core/store/money.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/store/db.h"

namespace duvarin {

double round_half_even(double x) {
    if (!std::isfinite(x)) return x;
    double r = std::nearbyint(x);  // default rounding mode: to nearest, ties to even
    if (std::fegetround() != FE_TONEAREST) {
        double f = std::floor(x), diff = x - f;
        r = diff < 0.5 ? f : diff > 0.5 ? f + 1 : (std::fmod(f, 2.0) == 0 ? f : f + 1);
    }
    return r == 0 ? 0.0 : r;  // no "-0"
}

double round_half_even(double x, int places) {
    if (!std::isfinite(x)) return x;
    // glibc's printf rounds the exact binary value, ties to even: the same answer as
    // rounding by hand without the error of scaling by 10^places first.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", places, x);
    double r = std::strtod(buf, nullptr);
    return r == 0 ? 0.0 : r;
}

std::string group_thousands(double x) {
    double r = round_half_even(x);
    if (!std::isfinite(r)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(r));
    std::string digits(buf);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<std::size_t>(i)];
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return (r < 0 ? "-" : "") + out;
}

std::string money(const Value& x) {
    std::string currency = get_setting("currency", DEFAULT_CURRENCY);
    auto n = x.as_number();
    return currency + " " + (n ? group_thousands(*n) : std::string("0"));
}

std::string money_in(const std::string& currency, double x) {
    return currency + " " + group_thousands(x);
}

std::string qty_text(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", x);
    std::string s(buf);
    if (s == "-0") s = "0";
    return s;
}

}  // namespace duvarin
