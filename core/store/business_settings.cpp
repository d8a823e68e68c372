/*
 * Loads and saves the business form as an array of texts whose positions follow
 * BUSINESS_SETTING_KEYS; index_of turns a key into its position. Saving packs the values and the
 * acting user into SaveArgs and hands them to a declared operation, whose body checks the rates,
 * writes every setting and audits the changes that touch money. The order of the keys is also the
 * order of the wire arguments, so moving a key changes what a till sends.
 */
#include "core/store/business_settings.h"


#include "core/store/audit.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/number_text.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// An unknown key gives the array's size, one past the last position. Callers that may meet such a
// key test for it; the rate check indexes directly, so every key in RATE_FIELDS must be a business
// setting.
constexpr std::size_t index_of(std::string_view key) {
    for (std::size_t i = 0; i < BUSINESS_SETTING_KEYS.size(); ++i)
        if (key == BUSINESS_SETTING_KEYS[i]) return i;
    return BUSINESS_SETTING_KEYS.size();
}

// `label` is the name a refusal shows to the user.
struct RateField {
    const char* key;
    const char* label;
};
constexpr std::array<RateField, 3> RATE_FIELDS{{{"vat_rate", "VAT rate"},
                                                {"nssf_employee_rate", "NSSF employee rate"},
                                                {"nssf_employer_rate", "NSSF employer rate"}}};

// The settings that change what is charged or owed: a change of one is audited.
constexpr std::array<const char*, 4> MONEY_KEYS{"currency", "vat_rate", "nssf_employee_rate",
                                               "nssf_employer_rate"};

// Built at compile time from the key list, so a new setting gets its argument name without a
// second list to keep in step.
constexpr std::array<const char*, BUSINESS_SETTING_KEYS.size() + 1> save_arg_names() {
    std::array<const char*, BUSINESS_SETTING_KEYS.size() + 1> out{};
    for (std::size_t i = 0; i < BUSINESS_SETTING_KEYS.size(); ++i) out[i] = BUSINESS_SETTING_KEYS[i];
    out.back() = "acting";
    return out;
}

// The settings in key order, then who saves them (left out by tills of before it).
struct SaveArgs {
    static constexpr auto kNames = save_arg_names();
    static constexpr std::size_t kRequired = BUSINESS_SETTING_KEYS.size();
    BusinessSettings s;
    std::string acting;

    // Must keep the order from_wire reads: the fourteen settings at 0 to 13, `acting` at 14.
    WireJson to_wire() const {
        WireJson out = WireJson::array();
        for (const std::string& v : s.values) out.push_back(v);
        out.push_back(acting);
        return out;
    }
    static SaveArgs from_wire(const WireArgs& a) {
        SaveArgs out;
        for (std::size_t i = 0; i < out.s.values.size(); ++i) out.s.values[i] = a.text(i);
        out.acting = a.text(out.s.values.size());
        return out;
    }
};

// The checks and every write in one transaction: a refused rate stores nothing.
void save_business_settings_here(const SaveArgs& args) {
    // A copy, so that the trimmed rates are the ones stored, compared and audited.
    BusinessSettings s = args.s;
    for (const RateField& f : RATE_FIELDS) {
        std::string& v = s.values[index_of(f.key)];
        v = trimmed(v);
        if (auto why = rate_refusal(f.label, v)) throw UserError(*why);
    }
    Transaction tx;
    // Read before the writes below, which would otherwise leave no old value to compare with or to
    // name in the audit entry.
    const BusinessSettings before = load_business_settings();
    for (std::size_t i = 0; i < s.values.size(); ++i)
        set_setting(BUSINESS_SETTING_KEYS[i], s.values[i]);
    // The comparison is on text: "0.18" saved as "0.180" is audited as a change, while " 0.18" is
    // trimmed first and is not.
    for (const char* key : MONEY_KEYS)
        if (before[key] != s[key])
            log_audit(args.acting, "Setting changed", std::string(key) + ": " + before[key] + " -> " + s[key]);
    tx.commit();
}
const Operation<SaveArgs, void> SAVE_BUSINESS_SETTINGS{"save_business_settings",
                                                       save_business_settings_here};

}  // namespace

const std::string& BusinessSettings::operator[](std::string_view key) const {
    // The result is a reference, so an unknown key needs an empty text that outlives the call.
    static const std::string none;
    std::size_t i = index_of(key);
    return i < values.size() ? values[i] : none;
}

BusinessSettings load_business_settings() {
    BusinessSettings out;
    Params keys;
    for (const char* k : BUSINESS_SETTING_KEYS) keys.emplace_back(std::string(k));
    // The number of question marks must equal the number of keys; a key added to
    // BUSINESS_SETTING_KEYS needs one more here.
    for (const Row& r : q("SELECT key, value FROM settings WHERE key IN "
                          "(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                          keys)) {
        // Rows arrive in no set order, so each is placed by its key; a setting with no row keeps
        // its empty text.
        std::size_t i = index_of(r.text("key"));
        if (i < out.values.size()) out.values[i] = r.text("value");
    }
    return out;
}

std::optional<std::string> rate_refusal(std::string_view field, std::string_view text) {
    std::optional<double> n = read_number(text);
    // 0 passes, for a business that charges none, and 1 does not. A NaN fails both comparisons and
    // is refused as well.
    if (n && *n >= 0 && *n < 1) return std::nullopt;
    return std::string(field) +
           " must be a number from 0 up to (not including) 1, e.g. 0.18 for 18%.";
}

void save_business_settings(const BusinessSettings& settings, std::string_view acting) {
    SAVE_BUSINESS_SETTINGS({settings, std::string(acting)});
}

}  // namespace duvarin
