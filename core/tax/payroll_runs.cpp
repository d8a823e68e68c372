#include "tax/payroll_runs.h"

#include "store/clock.h"
#include "store/db.h"
#include "store/errors.h"
#include "store/text.h"
#include "store/transaction.h"

namespace duvarin {

std::vector<PayrollLine> payroll_preview(double lst) {
    std::vector<PayrollLine> lines;
    for (const Row& e : q("SELECT id, name, gross_salary FROM employees WHERE active = 1 "
                          "ORDER BY name"))
        lines.push_back(
            {e.integer("id"), e.text("name"), compute_payslip(e.real("gross_salary"), lst)});
    return lines;
}

PayrollTotals payroll_totals(const std::vector<PayrollLine>& lines) {
    PayrollTotals t;
    for (const PayrollLine& l : lines) {
        t.net += l.slip.net;
        t.paye += l.slip.paye;
        t.nssf += l.slip.nssf_employee + l.slip.nssf_employer;
    }
    return t;
}

std::size_t save_payroll_run(const std::string& period_text, double lst) {
    std::string period = trimmed(period_text);
    if (period.empty()) return 0;
    // The check and the rows in one transaction: two tills saving the same month cannot
    // both pass the check, and a failure half-way leaves no partial month.
    return in_transaction([&] {
        if (q1("SELECT 1 FROM payroll WHERE period = ? LIMIT 1", {period}))
            throw UserError("Payroll for " + period +
                            " is already saved. Delete it in History to re-run.");
        std::vector<PayrollLine> lines = payroll_preview(lst);
        if (lines.empty()) throw UserError("Add active employees first.");
        std::string now = clock::now();
        for (const PayrollLine& l : lines)
            ex("INSERT INTO payroll(employee_id, employee_name, period, gross, paye, "
               "nssf_employee, nssf_employer, lst, net, created_at) "
               "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {l.employee_id, l.employee_name, period, l.slip.gross, l.slip.paye,
                l.slip.nssf_employee, l.slip.nssf_employer, l.slip.lst, l.slip.net, now});
        return lines.size();
    });
}

std::size_t delete_payroll_period(const std::string& period_text) {
    std::string period = trimmed(period_text);
    if (period.empty()) return 0;
    return in_transaction([&] {
        auto n = q1("SELECT COUNT(*) AS n FROM payroll WHERE period = ?", {period})->integer("n");
        ex("DELETE FROM payroll WHERE period = ?", {period});
        return static_cast<std::size_t>(n);
    });
}

}  // namespace duvarin
