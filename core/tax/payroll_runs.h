#pragma once
// A month's payroll run: the payslips of every active employee, saved as `payroll` rows
// that the tax figures sum, and deleted again by month to re-run it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/tax/payroll.h"

namespace duvarin {

struct PayrollLine {
    std::int64_t employee_id = 0;
    std::string employee_name;
    Payslip slip;
};

struct PayrollTotals {
    double net = 0;
    double paye = 0;
    double nssf = 0;  // both contributions
};

// One payslip per active employee, by name; the same LST for everyone.
std::vector<PayrollLine> payroll_preview(double lst = 0);
PayrollTotals payroll_totals(const std::vector<PayrollLine>& lines);

// True for a month written "YYYY-MM" (01 to 12): the only form the tax figures count.
bool is_pay_period(const std::string& period);

// The LST typed for a run: blank or not a number counts as 0; a negative one is refused
// ("LST cannot be negative."), as it would add to every net pay.
double read_lst(const std::string& typed);

// Saves the run for `period` (trimmed) in one transaction and returns the number of rows
// written. An empty period writes nothing. Refuses a period not written "YYYY-MM", a
// month already saved, and a run without active employees.
std::size_t save_payroll_run(const std::string& period, double lst = 0);

// Deletes every row of the month (trimmed; empty deletes nothing); returns how many.
std::size_t delete_payroll_period(const std::string& period);

}  // namespace duvarin
