#include "core/store/default_taxes.h"

namespace duvarin {

// clang-format off
const std::array<TaxSeed, 14> DEFAULT_TAXES_UG = {{
    {"VAT", "vat_net", 18, "Monthly",
     "Eligibility: businesses with taxable turnover >= UGX 150M/year (or 37.5M in any 3 consecutive months) MUST register; below that it is voluntary. 18% standard (some items zero-rated/exempt). Owed = output VAT - input VAT. File & pay by the 15th of the next month."},
    {"PAYE", "paye", 0, "Monthly",
     "Eligibility: every employer paying staff above the tax-free threshold (UGX 235,000/month) must withhold and remit. Banded. Auto-computed from saved payroll. File & pay by the 15th of the next month."},
    {"NSSF", "nssf", 0, "Monthly",
     "Eligibility: mandatory for ALL employers with at least one employee. 5% employee + 10% employer = 15% of gross. Auto from payroll. Pay by the 15th of the next month."},
    {"Income / Corporation Tax", "net", 30, "Annual",
     "Eligibility: companies pay 30% of chargeable (net) profit. Sole traders / individuals pay graduated individual rates instead (and may use Presumptive if small). Provisional during year + final annual return."},
    {"Withholding Tax", "custom", 6, "Monthly",
     "Eligibility: designated/appointed withholding agents on payments to suppliers & professionals. Common rates: 6% goods/services & imports, 15% dividends/interest/royalties/management fees. Enter the gross payments in 'amount' and set the rate."},
    {"Presumptive Tax", "sales", 1.5, "Annual",
     "Eligibility: small businesses with annual turnover BELOW UGX 150M and NOT VAT-registered. ~1-1.5% of turnover (or a banded fixed amount). Use this OR VAT, never both."},
    {"Local Service Tax (LST)", "fixed", 0, "Annual",
     "Eligibility: employees, self-employed, professionals and business persons. Fixed annual amount by income band (approx UGX 5,000-100,000), usually deducted over Jul-Oct. Enter your band's amount."},
    {"Trading License", "fixed", 0, "Annual",
     "Eligibility: every business operating within a local authority / KCCA. Annual fee set by business category & location. Enter your amount."},
    {"Rental Income Tax", "custom", 12, "Annual",
     "Eligibility: anyone earning rental income. Individuals ~12% of rental income above the threshold (after allowable deductions); companies 30%. Enter rental income in 'amount' and adjust the rate."},
    {"Excise Duty", "custom", 0, "Monthly",
     "Eligibility: manufacturers & importers of excisable goods/services (fuel, airtime/data, beer, spirits, soft drinks, sugar, etc.). Rates vary per product (specific or %). Enter the value and rate, or use Manual amount."},
    {"Import Duty / Customs", "manual", 0, "One-off",
     "Eligibility: importers of goods. Charged per the EAC Common External Tariff (commonly 0% / 10% / 25%) plus VAT and withholding at import. Enter the duty for each consignment as a Manual amount."},
    {"Stamp Duty", "custom", 1.5, "One-off",
     "Eligibility: on certain instruments/transactions - land/property transfers, leases, agreements, share transfers. Often ~1-1.5% of value (some fixed). Enter the transaction value in 'amount'."},
    {"Capital Gains Tax", "custom", 30, "One-off",
     "Eligibility: on the gain from disposing of business/investment assets (land, shares, etc.). Taxed as income - 30% for companies. Enter the GAIN in 'amount' and set your rate."},
    {"Digital Services Tax", "custom", 5, "Monthly",
     "Eligibility: non-resident providers of digital services to customers in Uganda (5% of gross income from Ugandan users). Enter that gross income."},
}};
// clang-format on

}  // namespace duvarin
