#include "tax/tax_amount.h"

#include "store/money.h"

namespace duvarin {

double compute_tax(const std::string& calc, double rate, double amount,
                   const std::optional<TaxFigures>& figs_given) {
    TaxFigures f = figs_given ? *figs_given : tax_figures();
    double fraction = rate / 100;
    double owed = 0;
    if (calc == "sales")
        owed = fraction * f.sales;
    else if (calc == "gross")
        owed = fraction * f.gross;
    else if (calc == "net")
        owed = fraction * f.net;
    else if (calc == "expenses")
        owed = fraction * f.expenses;
    else if (calc == "payroll")
        owed = fraction * f.payroll;
    else if (calc == "custom")
        owed = fraction * amount;
    else if (calc == "vat_net")
        owed = f.output_vat - f.input_vat;
    else if (calc == "paye")
        owed = f.paye;
    else if (calc == "nssf")
        owed = f.nssf;
    else if (calc == "fixed" || calc == "manual")
        owed = amount;
    return round_half_even(owed, 2);
}

}  // namespace duvarin
