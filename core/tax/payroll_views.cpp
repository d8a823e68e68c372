/*
 * Gathers what the payroll screens show. The run view computes fresh payslips and sums them
 * without saving; the history view reads the stored rows, so later salary or rate changes do not
 * alter it.
 */
#include "core/tax/payroll_views.h"

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/transaction.h"
#include "core/tax/tax_catalogue.h"

namespace duvarin {

PayrollRunView load_payroll_run_view(double lst) {
    ReadSnapshot snapshot;
    PayrollRunView v;
    // The first seven characters of a date such as 2026-03-15 are its month, 2026-03.
    v.month = clock::today().substr(0, 7);
    v.lines = payroll_preview(lst);
    v.totals = payroll_totals(v.lines);
    v.authority = tax_authority();
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    return v;
}

PayrollHistoryView load_payroll_history_view() {
    PayrollHistoryView v;
    // Periods are YYYY-MM texts, so sorting them as text also sorts them by time.
    for (const Row& r : q("SELECT period, employee_name, gross, paye, nssf_employee, lst, net "
                          "FROM payroll ORDER BY period DESC, employee_name, id"))
        v.records.push_back({r.text("period"), r.text("employee_name"), r.real("gross", 0.0),
                             r.real("paye", 0.0), r.real("nssf_employee", 0.0),
                             r.real("lst", 0.0), r.real("net", 0.0)});
    return v;
}

}  // namespace duvarin
