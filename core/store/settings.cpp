#include "core/store/settings.h"

#include <array>

#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/value.h"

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

namespace {
struct SettingArgs {
    static constexpr std::array<const char*, 2> kNames{"key", "value"};
    static constexpr std::size_t kRequired = 2;
    std::string key;
    Value value;

    WireJson to_wire() const { return WireJson::array({key, value_to_wire(value)}); }
    static SettingArgs from_wire(const WireArgs& a) { return {a.text(0), a.value(1)}; }
};
void set_setting_here(const SettingArgs& a) { set_setting(a.key, a.value); }
// One statement: this till sends it as such; other tills may send it whole.
const Operation<SettingArgs, void> SET_SETTING{"set_setting", set_setting_here};
}  // namespace

RateSetting vat_rate() { return rate_setting("vat_rate", DEFAULT_VAT_RATE); }
RateSetting nssf_employee_rate() {
    return rate_setting("nssf_employee_rate", DEFAULT_NSSF_EMPLOYEE_RATE);
}
RateSetting nssf_employer_rate() {
    return rate_setting("nssf_employer_rate", DEFAULT_NSSF_EMPLOYER_RATE);
}

}  // namespace duvarin
