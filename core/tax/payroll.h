#pragma once
// One month's payslip: PAYE from the banded table with its surcharge, the two social-
// security contributions from the settings, the local service tax and the net pay.
#include <array>
#include <string>
#include <vector>

#include "core/store/settings.h"

namespace duvarin {

struct PayeBand {
    double lower;  // the band applies to a gross strictly above this
    double base;   // tax at the lower bound
    double rate;   // marginal rate above it
};

// Ascending; the same whatever the country (only the contribution rates follow it).
inline constexpr std::array<PayeBand, 4> PAYE_BANDS = {{
    {0, 0, 0.0},
    {235'000, 0, 0.1},
    {335'000, 10'000, 0.2},
    {410'000, 25'000, 0.3},
}};
inline constexpr double PAYE_SURCHARGE_THRESHOLD = 10'000'000;
inline constexpr double PAYE_SURCHARGE_RATE = 0.1;

inline constexpr double NSSF_EMPLOYEE_RATE = DEFAULT_NSSF_EMPLOYEE_RATE;
inline constexpr double NSSF_EMPLOYER_RATE = DEFAULT_NSSF_EMPLOYER_RATE;

// Every amount rounded to two decimals, an exact half to the even neighbour.
struct Payslip {
    double gross = 0;
    double paye = 0;
    double nssf_employee = 0;  // deducted from pay
    double nssf_employer = 0;  // the employer's cost, not deducted
    double lst = 0;
    double net = 0;
    // Why a default contribution rate was used instead of the stored one.
    std::vector<std::string> problems;
};

// PAYE on one month's gross salary.
double compute_paye(double gross);

// Reads the two contribution rates on every call; writes nothing.
Payslip compute_payslip(double gross, double lst = 0);

}  // namespace duvarin
