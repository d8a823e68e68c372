/*
 * Decides whether one listed tax applies, and gives the label and reason to show with it. Profile
 * and turnover are settled first, since VAT registration and the presumptive regime both follow
 * from them. Then the rules run in order and the first match returns: VAT, presumptive by name,
 * payroll taxes, tax on net profit, and last a test on the amount due.
 */
#include "core/tax/tax_status.h"

#include "core/store/db.h"
#include "core/store/text.h"
#include "core/tax/tax_catalogue.h"
#include "core/tax/tax_lists.h"

namespace duvarin {

// Matches the word anywhere in the name, in any ASCII case, so "Small business PRESUMPTIVE levy"
// counts. Renaming a tax can therefore change how it is judged.
bool is_presumptive_tax(const std::string& name) {
    return lower_ascii(name).find("presumptive") != std::string::npos;
}

bool presumptive_tax_listed() {
    for (const Row& r : q("SELECT name FROM taxes"))
        if (is_presumptive_tax(r.text("name"))) return true;
    return false;
}

namespace {

bool individual_or_partnership(const TaxProfile& p) {
    return p.entity == "Sole proprietor" || p.entity == "Partnership";
}

}  // namespace

TaxStatus tax_status(const std::string& name, const std::string& calc, double due,
                     const TaxFigures& figs, const std::optional<TaxProfile>& profile_given,
                     std::optional<double> turnover_given,
                     std::optional<bool> presumptive_listed) {
    TaxProfile profile = profile_given ? *profile_given : tax_profile();
    double turnover = turnover_given ? *turnover_given : annual_turnover();
    bool registered = is_vat_registered(profile, turnover);
    // A turnover of 0 or less is outside the regime, so a sole proprietor with no sales in the
    // year falls through to the ordinary tax on net profit.
    const bool presumptive_regime =
        individual_or_partnership(profile) && !registered && turnover > 0;

    // An unknown code gives nullopt, which equals none of the codes tested below, so such a tax
    // reaches the last test unless its name is presumptive.
    const auto code = parse_tax_calc(calc);
    if (code == TaxCalcCode::VatNet) {
        if (registered)
            return {true, "Required",
                    "VAT-registered (turnover at/above UGX 150M, or set to Yes)."};
        return {false, "Not required",
                "Turnover below the UGX 150M VAT threshold \u2014 registration is voluntary."};
    }
    // The presumptive rule comes before the code rules: such a tax is judged by it
    // whatever its code.
    if (is_presumptive_tax(name)) {
        if (presumptive_regime)
            return {true, "Required", "Small business under UGX 150M and not VAT-registered."};
        if (profile.entity == "Company")
            return {false, "Not applicable",
                    "Only for individuals and partnerships \u2014 a company pays tax on its net "
                    "profit."};
        if (profile.entity == "NGO")
            return {false, "Not applicable", "Only for individuals and partnerships, not NGOs."};
        return {false, "Not applicable",
                "Only for non-VAT businesses under UGX 150M (you appear VAT-registered)."};
    }
    // One nonzero payroll figure is enough for both codes, and `due` is not consulted: a PAYE row
    // still reads "Required" when its own amount is 0.
    if (code == TaxCalcCode::Paye || code == TaxCalcCode::Nssf) {
        if (figs.payroll != 0 || figs.paye != 0 || figs.nssf != 0)
            return {true, "Required", "You have payroll \u2014 withhold and remit by the 15th."};
        return {false, "No payroll", "No payroll recorded yet for this period."};
    }
    if (code == TaxCalcCode::Net) {
        if (profile.entity == "Company")
            return {true, "Required", "Company \u2014 30% of net profit."};
        if (profile.entity == "NGO")
            return {false, "Usually exempt",
                    "NGOs are often exempt on non-business income \u2014 confirm with " +
                        tax_authority() + "."};
        // The regime alone does not drop the tax on net profit. A presumptive tax must also be in
        // the list, or the business would be shown neither. The list is searched only when the
        // regime holds and the caller gave no answer.
        if (presumptive_regime &&
            (presumptive_listed ? *presumptive_listed : presumptive_tax_listed()))
            return {false, "Replaced",
                    "Replaced by presumptive tax \u2014 small business under UGX 150M and not "
                    "VAT-registered."};
        return {true, "Check rate",
                "Individual/partnership \u2014 graduated rates apply; adjust the rate from 30%."};
    }
    // Left here are the percentages of sales, gross profit, expenses, payroll or a custom amount,
    // fixed and manual amounts, and unknown codes. With no eligibility rule of their own, they
    // apply once something is due.
    if (due > 0)
        return {true, "If applicable",
                "Applies to this business \u2014 based on the value you entered."};
    return {false, "If applicable",
            "Only if it applies to you \u2014 enter the amount/value to include it."};
}

}  // namespace duvarin
