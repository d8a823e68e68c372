/*
 * Works out payslips from a gross salary. compute_payslip reads the contribution rates from the
 * settings and leaves PAYE to compute_paye, which uses the fixed band table.
 */
#include "core/tax/payroll.h"

#include "core/store/money.h"

namespace duvarin {

double compute_paye(double gross) {
    PayeBand band = PAYE_BANDS.front();
    // A gross exactly on a lower bound stays in the band below, so the bands join.
    for (const PayeBand& b : PAYE_BANDS)
        if (gross > b.lower) band = b;
    // For 500,000 the band from 410,000 applies: 25,000 + 0.3 * 90,000 = 52,000.
    double tax = band.base + band.rate * (gross - band.lower);
    if (gross > PAYE_SURCHARGE_THRESHOLD)
        tax += PAYE_SURCHARGE_RATE * (gross - PAYE_SURCHARGE_THRESHOLD);
    return round_half_even(tax, 2);
}

Payslip compute_payslip(double gross, double lst) {
    RateSetting employee = nssf_employee_rate();
    RateSetting employer = nssf_employer_rate();
    Payslip p;
    for (const RateSetting* r : {&employee, &employer})
        if (r->problem) p.problems.push_back(*r->problem);
    p.nssf_employee = round_half_even(gross * employee.value, 2);
    p.nssf_employer = round_half_even(gross * employer.value, 2);
    p.paye = compute_paye(gross);
    // Uses the rounded PAYE and contribution set above, so this line has to follow them.
    p.net = round_half_even(gross - p.paye - p.nssf_employee - lst, 2);
    p.gross = round_half_even(gross, 2);
    p.lst = round_half_even(lst, 2);
    return p;
}

}  // namespace duvarin
