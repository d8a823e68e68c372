/*
 * Holds the fixed table of country presets and looks one up by name. Each list row gives a tax's
 * name, calculation code, rate, period and note, and each COUNTRY_PRESETS entry points at one list
 * through a span. apply_country_preset in the tax catalogue finds the entry, stores its rates and
 * texts as settings and inserts its list into the taxes table. Two units meet here: rates in the
 * lists are percent, those in the presets are fractions.
 */
#include "core/tax/country_presets.h"

namespace duvarin {

namespace {

// clang-format off
const std::array<TaxSeed, 6> TAXES_KENYA = {{
    {"VAT", "vat_net", 16, "Monthly",
     "Standard-rated supplies. Registration mandatory above the KRA turnover threshold. Verify current rules with KRA (iTax)."},
    {"Turnover Tax (TOT)", "sales", 3, "Monthly",
     "Small businesses below the VAT threshold may pay TOT on gross sales instead. Verify the current rate and bands with KRA."},
    {"PAYE (employees)", "manual", 0, "Monthly",
     "Withheld from staff salaries using KRA's graduated bands — compute on iTax and enter the amount here."},
    {"NSSF / SHIF (payroll)", "nssf", 0, "Monthly",
     "Payroll social security from the rates in Settings. Verify current NSSF tiers and SHIF rules."},
    {"Income / Corporation Tax", "net", 30, "Annual",
     "On annual profit. Verify your regime and rate with KRA."},
    {"Business Permit", "fixed", 0, "Annual",
     "County single business permit — enter your county's fee."},
}};

// The 18 is percent, as compute_tax divides a rate by 100; the same VAT stands as 0.18 in this
// country's COUNTRY_PRESETS entry, so a change of rate has to be made in both.
const std::array<TaxSeed, 5> TAXES_TANZANIA = {{
    {"VAT", "vat_net", 18, "Monthly",
     "Registration mandatory above the TRA turnover threshold. Verify current rules with TRA."},
    {"PAYE (employees)", "manual", 0, "Monthly",
     "Withheld using TRA's bands — compute and enter the amount."},
    {"NSSF (payroll)", "nssf", 0, "Monthly",
     "Payroll social security from the rates in Settings."},
    {"Income / Corporation Tax", "net", 30, "Annual",
     "On annual profit — verify your regime with TRA."},
    {"Business Licence", "fixed", 0, "Annual",
     "Enter your local licence fee."},
}};

// A manual or fixed row carries rate 0 because compute_tax takes its amount as the whole sum owed;
// it owes 0 until the shop enters one.
const std::array<TaxSeed, 5> TAXES_RWANDA = {{
    {"VAT", "vat_net", 18, "Monthly",
     "Verify registration thresholds and EBM rules with RRA."},
    {"PAYE (employees)", "manual", 0, "Monthly",
     "Withheld using RRA bands — compute and enter the amount."},
    {"RSSB (payroll)", "nssf", 0, "Monthly",
     "Payroll social security from the rates in Settings."},
    {"Income / Corporation Tax", "net", 30, "Annual",
     "Or the flat-tax/lump-sum regime for small business — verify with RRA."},
    {"Trading Licence", "fixed", 0, "Annual",
     "District trading licence — enter your fee."},
}};

// 7.5 here and 0.075 in the preset are the same rate. The income tax row starts at 30, the highest
// of the three rates its note names, until the shop changes it.
const std::array<TaxSeed, 4> TAXES_NIGERIA = {{
    {"VAT", "vat_net", 7.5, "Monthly",
     "Verify registration and exemption rules with FIRS."},
    {"PAYE (employees)", "manual", 0, "Monthly",
     "Withheld to the State IRS using graduated bands — enter the amount."},
    {"Pension (payroll)", "nssf", 0, "Monthly",
     "Contributory pension from the rates in Settings."},
    {"Companies Income Tax", "net", 30, "Annual",
     "Rate depends on company size (0/20/30%) — verify with FIRS."},
}};

// The nssf code marks the payroll contribution row whatever its local name, here UIF. Its rate
// stays 0 because the sum comes ready from the tax figures, not from a percentage in this row.
const std::array<TaxSeed, 4> TAXES_SOUTH_AFRICA = {{
    {"VAT", "vat_net", 15, "Monthly",
     "Registration mandatory above the SARS turnover threshold."},
    {"PAYE (employees)", "manual", 0, "Monthly",
     "Withheld using SARS tables — compute on eFiling and enter."},
    {"UIF (payroll)", "nssf", 0, "Monthly",
     "Unemployment insurance from the rates in Settings."},
    {"Income / Corporation Tax", "net", 27, "Annual",
     "Or turnover tax for micro business — verify with SARS."},
}};

// Sales tax is worked on sales with the row's own rate, so at 0 it owes nothing until the shop
// sets one: with 8, sales of 1,000 would owe 80.
const std::array<TaxSeed, 4> TAXES_UNITED_STATES = {{
    {"Sales Tax (state + local)", "sales", 0, "Monthly",
     "Set YOUR combined state + local rate (0–10%+, varies by location) and your filing frequency. Some states have none."},
    {"Payroll (Social Security & Medicare)", "nssf", 0, "Monthly",
     "FICA from the rates in Settings (7.65% each side by default)."},
    {"Federal / State Income Tax", "manual", 0, "Quarterly",
     "Estimated tax payments — compute with your accountant and enter."},
    {"Business Licence", "fixed", 0, "Annual",
     "City/county licence — enter your fee if any."},
}};

const std::array<TaxSeed, 4> TAXES_UNITED_KINGDOM = {{
    {"VAT", "vat_net", 20, "Quarterly",
     "Registration mandatory above the HMRC turnover threshold."},
    {"PAYE (employees)", "manual", 0, "Monthly",
     "Withheld via HMRC's PAYE system — enter the amount."},
    {"National Insurance (payroll)", "nssf", 0, "Monthly",
     "From the rates in Settings — verify current NI classes."},
    {"Corporation / Income Tax", "net", 25, "Annual",
     "Small-profits and marginal rates differ — verify with HMRC."},
}};

// With its rate at 0, the profit row owes nothing until the shop fills in its own percentage.
const std::array<TaxSeed, 3> TAXES_OTHER_CUSTOM = {{
    {"Sales Tax / VAT", "vat_net", 0, "Monthly",
     "Set your local rate. Use the Taxes page to add every tax your country charges — each one is just a name, a rate and a period."},
    {"Payroll contributions", "nssf", 0, "Monthly",
     "From the employee/employer rates in Settings."},
    {"Income / Profit Tax", "net", 0, "Annual",
     "Set your local rate on annual profit."},
}};

}  // namespace

// The spans do not own their rows: the lists have static storage, so a preset stays usable for the
// whole run of the program. Unlike an empty currency, an empty authority is still written to its
// setting.
const std::array<CountryPreset, 9> COUNTRY_PRESETS = {{
    {"Uganda", "UGX", "URA", 0.18, 0.05, 0.1, DEFAULT_TAXES_UG},
    {"Kenya", "KES", "KRA", 0.16, 0.06, 0.06, TAXES_KENYA},
    {"Tanzania", "TZS", "TRA", 0.18, 0.1, 0.1, TAXES_TANZANIA},
    {"Rwanda", "RWF", "RRA", 0.18, 0.06, 0.08, TAXES_RWANDA},
    {"Nigeria", "NGN", "FIRS", 0.075, 0.08, 0.1, TAXES_NIGERIA},
    {"South Africa", "ZAR", "SARS", 0.15, 0.01, 0.01, TAXES_SOUTH_AFRICA},
    {"United States", "USD", "IRS / State", 0.0, 0.0765, 0.0765, TAXES_UNITED_STATES},
    {"United Kingdom", "GBP", "HMRC", 0.2, 0.08, 0.138, TAXES_UNITED_KINGDOM},
    {"Other / Custom", "", "", 0.0, 0.0, 0.0, TAXES_OTHER_CUSTOM},
}};
// clang-format on

const CountryPreset* find_country_preset(std::string_view country) {
    // The string_view comparison goes by characters, including case, so "kenya" does not find
    // "Kenya".
    for (const CountryPreset& p : COUNTRY_PRESETS)
        if (country == p.country) return &p;
    // apply_country_preset_here turns this into a UserError before it changes anything.
    return nullptr;
}

}  // namespace duvarin
