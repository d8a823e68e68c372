/*
 * Reads and stores the two settings that form the tax profile, and settles VAT registration from
 * them. A change is packed into TaxProfileArgs and handed to a declared operation, whose handler
 * writes the settings.
 */
#include "core/tax/tax_profile.h"

#include <array>

#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/transaction.h"
#include "core/tax/tax_figures.h"
#include "core/tax/tax_lists.h"

namespace duvarin {

TaxProfile tax_profile() {
    return {get_setting("tax_entity", ENTITY_TYPES[0]),
            get_setting("tax_vat_registered", VAT_REG_OPTIONS[0])};
}

namespace {
struct TaxProfileArgs {
    // Arguments travel by position: entity is 0 and vat is 1 here, in to_wire and in from_wire, so
    // a reordering must touch all three.
    static constexpr std::array<const char*, 2> kNames{"entity", "vat"};
    static constexpr std::size_t kRequired = 2;
    std::string entity, vat;

    WireJson to_wire() const { return WireJson::array({entity, vat}); }
    static TaxProfileArgs from_wire(const WireArgs& a) { return {a.text(0), a.text(1)}; }
};

// Both or neither: half a profile would judge the taxes by a mix of two choices.
void set_tax_profile_here(const TaxProfileArgs& a) {
    in_transaction([&] {
        set_setting("tax_entity", a.entity);
        set_setting("tax_vat_registered", a.vat);
    });
}
const Operation<TaxProfileArgs, void> SET_TAX_PROFILE{"set_tax_profile", set_tax_profile_here};
}  // namespace

void set_tax_profile(const std::string& entity, const std::string& vat) {
    SET_TAX_PROFILE({entity, vat});
}

bool is_vat_registered(const std::optional<TaxProfile>& profile, std::optional<double> turnover) {
    TaxProfile p = profile ? *profile : tax_profile();
    if (p.vat == "Yes") return true;
    if (p.vat == "No") return false;
    // Reaching the threshold is enough: 150,000,000 registers, 149,999,999 does not. The turnover
    // query runs only when none was passed.
    return (turnover ? *turnover : annual_turnover()) >= VAT_THRESHOLD;
}

}  // namespace duvarin
