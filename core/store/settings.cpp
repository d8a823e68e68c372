#include "store/settings.h"

#include "store/db.h"
#include "store/value.h"

namespace duvarin {

std::string setting_or(std::string_view key, std::string_view fallback) {
    auto v = get_setting(key);
    if (!v || v->empty()) return std::string(fallback);
    return *v;
}

RateSetting rate_setting(std::string_view key, double fallback) {
    auto stored = get_setting(key);
    if (!stored) return {fallback, std::nullopt};
    if (auto n = parse_number(*stored)) return {*n, std::nullopt};
    return {fallback, "The setting " + std::string(key) + " holds \"" + *stored +
                          "\", which is not a number; using " + real_to_text(fallback) + "."};
}

RateSetting vat_rate() { return rate_setting("vat_rate", DEFAULT_VAT_RATE); }
RateSetting nssf_employee_rate() {
    return rate_setting("nssf_employee_rate", DEFAULT_NSSF_EMPLOYEE_RATE);
}
RateSetting nssf_employer_rate() {
    return rate_setting("nssf_employer_rate", DEFAULT_NSSF_EMPLOYER_RATE);
}

}  // namespace duvarin
