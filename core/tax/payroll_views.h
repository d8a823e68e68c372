#pragma once
// What the payroll tabs show, each read in one call.
#include <string>
#include <vector>

#include "core/tax/payroll_runs.h"

namespace duvarin {

// A month's run before it is saved: the payslips, their sums and who the PAYE goes to.
struct PayrollRunView {
    std::string month;  // the current month, "YYYY-MM"
    std::vector<PayrollLine> lines;
    PayrollTotals totals;
    std::string authority;  // tax_authority()
    std::string currency;
};
PayrollRunView load_payroll_run_view(double lst);

// One saved payroll row.
struct PayrollRecord {
    std::string period;
    std::string employee_name;
    double gross = 0;
    double paye = 0;
    double nssf_employee = 0;
    double lst = 0;
    double net = 0;
};
// Every saved row, newest period first, then by employee name.
struct PayrollHistoryView {
    std::vector<PayrollRecord> records;
};
PayrollHistoryView load_payroll_history_view();

}  // namespace duvarin
