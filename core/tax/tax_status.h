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

// `due` is what compute_tax gave for the tax; the profile and the trailing-year turnover
// are read when not given (a list reads them once and passes them to every row).
TaxStatus tax_status(const std::string& name, const std::string& calc, double due,
                     const TaxFigures& figs,
                     const std::optional<TaxProfile>& profile = std::nullopt,
                     std::optional<double> turnover = std::nullopt);

}  // namespace duvarin
