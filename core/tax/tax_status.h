#pragma once
// Whether a tax of the list applies to this business, with a label for the list and a
// sentence for the note line.
#include <optional>
#include <string>

#include "core/tax/tax_figures.h"
#include "core/tax/tax_profile.h"

namespace duvarin {

struct TaxStatus {
    bool applies = false;
    std::string label;
    std::string reason;
};

// `due` is what compute_tax gave for the tax; the profile, the trailing-year turnover and
// whether the tax list holds a presumptive tax are read when not given (a list reads them
// once and passes them to every row).
//
// Presumptive tax is for individuals and partnerships under the VAT threshold and not
// registered; where it applies it replaces the tax on net profit, so the two are never
// both owed.
TaxStatus tax_status(const std::string& name, const std::string& calc, double due,
                     const TaxFigures& figs,
                     const std::optional<TaxProfile>& profile = std::nullopt,
                     std::optional<double> turnover = std::nullopt,
                     std::optional<bool> presumptive_listed = std::nullopt);

// Whether a tax of the list is named as a presumptive tax.
bool is_presumptive_tax(const std::string& name);
bool presumptive_tax_listed();

}  // namespace duvarin
