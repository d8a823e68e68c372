#pragma once
// The business details and receipt settings the settings screen edits as one form.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace duvarin {

// The form's settings, in the order they are shown and stored.
inline constexpr std::array<const char*, 14> BUSINESS_SETTING_KEYS = {
    "company_name",   "business_type",      "company_tin",        "company_reg_no",
    "company_pobox",  "company_phone",      "company_email",      "company_address",
    "currency",       "vat_rate",           "nssf_employee_rate", "nssf_employer_rate",
    "receipt_printer", "receipt_footer"};

// The stored texts of BUSINESS_SETTING_KEYS, in that order; empty for an absent setting.
struct BusinessSettings {
    std::array<std::string, BUSINESS_SETTING_KEYS.size()> values;
    const std::string& operator[](std::string_view key) const;
};

// One query for all of them.
BusinessSettings load_business_settings();

// Why a rate typed as `text` cannot be stored under `field` (its name on the screen), or
// nothing when it is a number from 0 up to but not including 1: "18" for 18 % would put
// eighteen times the price on every sale as VAT.
std::optional<std::string> rate_refusal(std::string_view field, std::string_view text);

// Stores every value as given, in one transaction, after checking the three rates (blanks
// around them removed); a refused rate is a UserError naming the field and stores nothing.
// The other fields are stored unchecked. A changed currency or rate is audited in the same
// transaction, "Setting changed" "{key}: {old} -> {new}" by `acting`.
void save_business_settings(const BusinessSettings& settings, std::string_view acting = "");

}  // namespace duvarin
