#pragma once
// The country presets: currency, tax authority, VAT and contribution rates, and a
// starter tax list for each country offered at setup and on the taxes screen.
#include <array>
#include <span>
#include <string_view>

#include "core/store/default_taxes.h"

namespace duvarin {

struct CountryPreset {
    const char* country;
    const char* currency;   // empty: the currency setting is left as it is
    const char* authority;  // may be empty
    double vat_rate;        // fractions, as the settings hold them
    double nssf_employee_rate;
    double nssf_employer_rate;
    std::span<const TaxSeed> taxes;  // amount 0 in every row
};

// In the order of the country choices; Uganda's list is DEFAULT_TAXES_UG.
extern const std::array<CountryPreset, 9> COUNTRY_PRESETS;

// The preset of exactly this name, or nullptr.
const CountryPreset* find_country_preset(std::string_view country);

}  // namespace duvarin
