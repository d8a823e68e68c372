#pragma once
// The tax profile that decides eligibility: legal form and VAT registration.
#include <optional>
#include <string>

namespace duvarin {

struct TaxProfile {
    std::string entity;  // one of ENTITY_TYPES
    std::string vat;     // one of VAT_REG_OPTIONS
};

// From settings tax_entity ("Company") and tax_vat_registered ("Auto (from turnover)").
TaxProfile tax_profile();
// Stores both as given.
void set_tax_profile(const std::string& entity, const std::string& vat);

// "Yes" and "No" decide; anything else follows the trailing-year turnover against
// VAT_THRESHOLD. What is not given is read.
bool is_vat_registered(const std::optional<TaxProfile>& profile = std::nullopt,
                       std::optional<double> turnover = std::nullopt);

}  // namespace duvarin
