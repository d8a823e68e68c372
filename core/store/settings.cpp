#include "core/store/settings.h"

#include <array>

#include "core/store/call_history.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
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
// Settings only their own operations write, with the audit entry (and the approval) they
// need: a till may not set one alone.
constexpr std::array<std::string_view, 9> GUARDED_KEYS{
    "currency",           "vat_rate", "nssf_employee_rate", "nssf_employer_rate",
    "approval_write_off", "country",  "tax_authority",      CALLS_KNOWN_SINCE,
    "approval_return"};
// write_off_limit.h: WRITE_OFF_LIMIT_KEY; sale_return.h: RETURN_LIMIT_KEY

struct SettingArgs {
    static constexpr std::array<const char*, 2> kNames{"key", "value"};
    static constexpr std::size_t kRequired = 2;
    std::string key;
    Value value;

    WireJson to_wire() const { return WireJson::array({key, value_to_wire(value)}); }
    // Only another till's call is read from the wire.
    static SettingArgs from_wire(const WireArgs& a) {
        SettingArgs out{a.text(0), a.value(1)};
        if (setting_is_guarded(out.key))
            throw UserError("The setting " + out.key +
                            " changes money: save it from the Settings page of a till.");
        // Before the quick setup the country's taxes are chosen without an approval.
        if (out.key == "setup_done" && out.value.text("") != "1")
            throw UserError("The quick setup of a shop cannot be undone from another till.");
        return out;
    }
};
void set_setting_here(const SettingArgs& a) { store_setting(a.key, a.value); }
// One statement, but sent whole: the Main till takes no statement on the settings table
// from another till.
const Operation<SettingArgs, void> SET_SETTING{"set_setting", set_setting_here};
}  // namespace

bool setting_is_guarded(std::string_view key) {
    for (std::string_view k : GUARDED_KEYS)
        if (k == key) return true;
    return false;
}

void set_setting(std::string_view key, const Value& value) {
    SET_SETTING({std::string(key), value});
}

RateSetting vat_rate() { return rate_setting("vat_rate", DEFAULT_VAT_RATE); }
RateSetting nssf_employee_rate() {
    return rate_setting("nssf_employee_rate", DEFAULT_NSSF_EMPLOYEE_RATE);
}
RateSetting nssf_employer_rate() {
    return rate_setting("nssf_employer_rate", DEFAULT_NSSF_EMPLOYER_RATE);
}

}  // namespace duvarin
