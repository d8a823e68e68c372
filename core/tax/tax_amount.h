#pragma once
// What one tax of the list owes for the period of the figures.
#include <optional>
#include <string>

#include "core/tax/tax_figures.h"

namespace duvarin {

// `rate` in percent; `amount` the tax's own custom base or fixed/manual sum. Rounded to
// two decimals; never clamped (a loss or a VAT credit gives a negative amount). An
// unknown code owes 0. Without figures, the all-time ones.
double compute_tax(const std::string& calc, double rate, double amount,
                   const std::optional<TaxFigures>& figs = std::nullopt);

}  // namespace duvarin
