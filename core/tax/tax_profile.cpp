#include "tax/tax_profile.h"

#include "store/db.h"
#include "tax/tax_figures.h"
#include "tax/tax_lists.h"

namespace duvarin {

TaxProfile tax_profile() {
    return {get_setting("tax_entity", ENTITY_TYPES[0]),
            get_setting("tax_vat_registered", VAT_REG_OPTIONS[0])};
}

void set_tax_profile(const std::string& entity, const std::string& vat) {
    set_setting("tax_entity", entity);
    set_setting("tax_vat_registered", vat);
}

bool is_vat_registered(const std::optional<TaxProfile>& profile, std::optional<double> turnover) {
    TaxProfile p = profile ? *profile : tax_profile();
    if (p.vat == "Yes") return true;
    if (p.vat == "No") return false;
    return (turnover ? *turnover : annual_turnover()) >= VAT_THRESHOLD;
}

}  // namespace duvarin
