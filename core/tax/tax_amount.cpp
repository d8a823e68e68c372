/*
 * Maps a tax's calculation code to one of the period's figures and returns the sum owed. Codes
 * fall into three groups: a percentage of a base, a ready sum from the figures, or the tax's own
 * amount.
 */
#include "core/tax/tax_amount.h"

#include "core/store/money.h"
#include "core/tax/tax_lists.h"

namespace duvarin {

double compute_tax(const std::string& calc, double rate, double amount,
                   const std::optional<TaxFigures>& figs_given) {
    TaxFigures f = figs_given ? *figs_given : tax_figures();
    // A rate of 30 becomes 0.3, so a net loss of 50,000 gives -15,000.
    double fraction = rate / 100;
    double owed = 0;
    if (auto code = parse_tax_calc(calc)) switch (*code) {
        case TaxCalcCode::Sales: owed = fraction * f.sales; break;
        case TaxCalcCode::Gross: owed = fraction * f.gross; break;
        case TaxCalcCode::Net: owed = fraction * f.net; break;
        case TaxCalcCode::Expenses: owed = fraction * f.expenses; break;
        case TaxCalcCode::Payroll: owed = fraction * f.payroll; break;
        case TaxCalcCode::Custom: owed = fraction * amount; break;
        // From here on rate plays no part: the figures or the amount are already sums of tax.
        case TaxCalcCode::VatNet: owed = f.output_vat - f.input_vat; break;
        case TaxCalcCode::Paye: owed = f.paye; break;
        case TaxCalcCode::Nssf: owed = f.nssf; break;
        case TaxCalcCode::Fixed:
        case TaxCalcCode::Manual: owed = amount; break;
    }
    return round_half_even(owed, 2);
}

}  // namespace duvarin
