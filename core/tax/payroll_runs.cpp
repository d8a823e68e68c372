/*
 * Computes a payslip for each active employee and saves or deletes a month of them in the payroll
 * table. The preview and the saved run share payroll_preview, so they follow the same calculation.
 * Saving and deleting are Operations: the public functions pack their arguments, and the _here
 * functions do the work inside a transaction. A saved month is never overwritten; it has to be
 * deleted before it can be run again.
 */
#include "core/tax/payroll_runs.h"

#include <array>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/number_text.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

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

bool is_pay_period(const std::string& period) {
    // The length is tested first because the checks below index up to position 6.
    if (period.size() != 7 || period[4] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6})
        if (period[i] < '0' || period[i] > '9') return false;
    // "2026-13" passes the digit test and gives 1 * 10 + 3 = 13, which the range refuses.
    const int month = (period[5] - '0') * 10 + (period[6] - '0');
    return month >= 1 && month <= 12;
}

double read_lst(const std::string& typed) {
    const TypedAmount lst = read_typed_amount(typed);
    if (lst.kind == TypedAmount::Negative) throw UserError("LST cannot be negative.");
    return lst.kind == TypedAmount::Amount ? lst.value : 0.0;
}

namespace {
struct PayrollRunArgs {
    static constexpr std::array<const char*, 2> kNames{"period", "lst"};
    static constexpr std::size_t kRequired = 1;
    std::string period;
    double lst = 0;

    WireJson to_wire() const { return WireJson::array({period, lst}); }
    static PayrollRunArgs from_wire(const WireArgs& a) { return {a.text(0), a.number(1)}; }
};

std::int64_t save_payroll_run_here(const PayrollRunArgs& args) {
    std::string period = trimmed(args.period);
    const double lst = args.lst;
    // A result of 0 means no period was given; a real run returns at least 1, since an empty staff
    // list throws.
    if (period.empty()) return 0;
    // The tax figures compare periods as month texts: "2026-3" would never count.
    if (!is_pay_period(period))
        throw UserError("The pay period must be a month written like 2026-03.");
    // This form also refuses NaN, for which lst >= 0 is false; a test for lst < 0 would let it
    // through.
    if (!(lst >= 0)) throw UserError("LST cannot be negative.");
    // The check and the rows in one transaction: two tills saving the same month cannot
    // both pass the check, and a failure half-way leaves no partial month.
    return in_transaction([&] {
        if (q1("SELECT 1 FROM payroll WHERE period = ? LIMIT 1", {period}))
            throw UserError("Payroll for " + period +
                            " is already saved. Delete it in History to re-run.");
        // The slips are computed again here from current salaries and rates, not taken from a
        // preview shown earlier, so the saved sums can differ if either changed meanwhile.
        std::vector<PayrollLine> lines = payroll_preview(lst);
        if (lines.empty()) throw UserError("Add active employees first.");
        // One timestamp for the whole run: every row of it carries the same created_at.
        std::string now = clock::now();
        for (const PayrollLine& l : lines)
            ex("INSERT INTO payroll(employee_id, employee_name, period, gross, paye, "
               "nssf_employee, nssf_employer, lst, net, created_at) "
               "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {l.employee_id, l.employee_name, period, l.slip.gross, l.slip.paye,
                l.slip.nssf_employee, l.slip.nssf_employer, l.slip.lst, l.slip.net, now});
        return static_cast<std::int64_t>(lines.size());
    });
}
const Operation<PayrollRunArgs, std::int64_t> SAVE_PAYROLL_RUN{"save_payroll_run",
                                                               save_payroll_run_here};

struct PeriodArgs {
    static constexpr std::array<const char*, 1> kNames{"period"};
    static constexpr std::size_t kRequired = 1;
    std::string period;

    WireJson to_wire() const { return WireJson::array({period}); }
    static PeriodArgs from_wire(const WireArgs& a) { return {a.text(0)}; }
};

// The form of the month is not checked here, so rows stored under another text can be deleted too.
std::int64_t delete_payroll_period_here(const PeriodArgs& args) {
    std::string period = trimmed(args.period);
    if (period.empty()) return 0;
    return in_transaction([&] {
        // Counted in the same transaction as the delete, so the number matches the rows removed.
        // COUNT(*) yields a row even when nothing matches, which is why the result is dereferenced
        // without a test.
        auto n = q1("SELECT COUNT(*) AS n FROM payroll WHERE period = ?", {period})->integer("n");
        ex("DELETE FROM payroll WHERE period = ?", {period});
        return n;
    });
}
const Operation<PeriodArgs, std::int64_t> DELETE_PAYROLL_PERIOD{"delete_payroll_period",
                                                                delete_payroll_period_here};
}  // namespace

std::size_t save_payroll_run(const std::string& period, double lst) {
    return static_cast<std::size_t>(SAVE_PAYROLL_RUN({period, lst}));
}

std::size_t delete_payroll_period(const std::string& period) {
    return static_cast<std::size_t>(DELETE_PAYROLL_PERIOD({period}));
}

}  // namespace duvarin
