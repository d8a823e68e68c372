#pragma once
// The tax workbook's fixed lists: calculation codes with their labels, filing periods,
// the tax profile's choices and the VAT registration threshold.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace duvarin {

// What a tax of the list is worked out from (taxes.calc).
enum class TaxCalcCode {
    Sales, Gross, Net, Expenses, Payroll, Custom, Fixed, Manual, VatNet, Paye, Nssf
};

struct TaxCalc {
    const char* label;  // as the screens offer it
    const char* code;   // as stored
    TaxCalcCode calc;
};

// In the order the screens offer them; the one table of calculation codes.
inline constexpr std::array<TaxCalc, 11> TAX_CALCS = {{
    {"% of Sales (turnover)", "sales", TaxCalcCode::Sales},
    {"% of Gross profit", "gross", TaxCalcCode::Gross},
    {"% of Net profit", "net", TaxCalcCode::Net},
    {"% of Expenses", "expenses", TaxCalcCode::Expenses},
    {"% of Payroll (gross)", "payroll", TaxCalcCode::Payroll},
    {"% of a custom amount", "custom", TaxCalcCode::Custom},
    {"Fixed amount", "fixed", TaxCalcCode::Fixed},
    {"Manual amount (I enter it)", "manual", TaxCalcCode::Manual},
    {"VAT: output \u2212 input (auto)", "vat_net", TaxCalcCode::VatNet},
    {"PAYE from payroll (auto)", "paye", TaxCalcCode::Paye},
    {"NSSF from payroll (auto)", "nssf", TaxCalcCode::Nssf},
}};

constexpr const char* code_of(TaxCalcCode c) {
    for (const TaxCalc& t : TAX_CALCS)
        if (t.calc == c) return t.code;
    return "";
}

// The calculation whose stored code is exactly this text; nothing for any other text
// (such a tax owes 0).
constexpr std::optional<TaxCalcCode> parse_tax_calc(std::string_view code) {
    for (const TaxCalc& t : TAX_CALCS)
        if (code == t.code) return t.calc;
    return std::nullopt;
}

// code -> label, and label -> code.
extern const std::map<std::string, std::string> TAX_CALC_LABELS;
extern const std::map<std::string, std::string> TAX_CALC_CODES;

inline constexpr std::array<const char*, 4> TAX_PERIODS = {"Monthly", "Quarterly", "Annual",
                                                           "One-off"};
inline constexpr std::array<const char*, 4> ENTITY_TYPES = {"Company", "Sole proprietor",
                                                            "Partnership", "NGO"};
inline constexpr std::array<const char*, 3> VAT_REG_OPTIONS = {"Auto (from turnover)", "Yes", "No"};

// Trailing-year turnover at which VAT registration is required; the same whatever the
// country preset.
inline constexpr double VAT_THRESHOLD = 150'000'000;

}  // namespace duvarin
