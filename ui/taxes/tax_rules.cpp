/*
 * Pure text and date rules of the Taxes tab, worked out on strings so that they need neither Qt
 * nor a clock.
 */
#include "ui/taxes/tax_rules.h"

#include "core/tax/country_presets.h"

namespace duvarin::ui {

TaxPeriod tax_period(TaxPeriodButton button, const std::string& today) {
    const std::string year = today.substr(0, 4);
    switch (button) {
        case TaxPeriodButton::ThisMonth:
            // The first eight characters keep the year, month and both dashes: "2024-05-17" gives
            // "2024-05-01".
            return {today.substr(0, 8) + "01", today};
        case TaxPeriodButton::ThisQuarter: {
            const int month = std::stoi(today.substr(5, 2));
            // Integer division finds the quarter's first month: August gives (8 - 1) / 3 * 3 + 1 =
            // 7, November gives 10. The zero is added below 10 to keep two digits.
            const int first = (month - 1) / 3 * 3 + 1;
            return {year + (first < 10 ? "-0" : "-") + std::to_string(first) + "-01", today};
        }
        case TaxPeriodButton::ThisYear:
            return {year + "-01-01", today};
        case TaxPeriodButton::AllTime:
            return {};
    }
    return {};
}

std::string tax_note_line(const std::string& name, const std::string& label,
                          const std::string& reason, const std::string& notes) {
    std::string line = "\u2139\ufe0f  " + name + " \u2014 " + label + ": " + reason;
    if (!notes.empty()) line += "\n     " + notes;
    return line;
}

std::string country_question(const std::string& country) {
    // The preset may be null or have empty fields; the question then says "unchanged" or "custom".
    const CountryPreset* p = find_country_preset(country);
    const std::string currency = p && *p->currency ? p->currency : "unchanged";
    const std::string authority = p && *p->authority ? p->authority : "custom";
    return "Load the tax setup for " + country +
           "?\n\nThis sets the currency (" + currency + ") and authority (" + authority +
           "), and REPLACES the tax list with that country's defaults. You can edit every tax "
           "afterwards.";
}

}  // namespace duvarin::ui
