#pragma once
// The tax workbook's fixed lists: calculation codes with their labels, filing periods,
// the tax profile's choices and the VAT registration threshold.
#include <array>
#include <map>
#include <string>

namespace duvarin {

struct TaxCalc {
    const char* label;
    const char* code;
};

// In the order the screens offer them.
inline constexpr std::array<TaxCalc, 11> TAX_CALCS = {{
    {"% of Sales (turnover)", "sales"},
    {"% of Gross profit", "gross"},
    {"% of Net profit", "net"},
    {"% of Expenses", "expenses"},
    {"% of Payroll (gross)", "payroll"},
    {"% of a custom amount", "custom"},
    {"Fixed amount", "fixed"},
    {"Manual amount (I enter it)", "manual"},
    {"VAT: output \u2212 input (auto)", "vat_net"},
    {"PAYE from payroll (auto)", "paye"},
    {"NSSF from payroll (auto)", "nssf"},
}};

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
