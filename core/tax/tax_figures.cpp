#include "core/tax/tax_figures.h"

#include <optional>

#include "core/sales/goods_sold.h"
#include "core/sales/returns_in_range.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/settings.h"

namespace duvarin {

namespace {

// Sum of one column over one table, optionally over a range on one of its columns.
double sum_of(const std::string& expr, const std::string& table, const std::string& where,
              const std::string& range_col, const std::optional<DayRange>& range) {
    std::string sql = "SELECT COALESCE(SUM(" + expr + "), 0) AS s FROM " + table + " WHERE " +
                      (where.empty() ? "1" : where);
    Params params;
    if (range) {
        sql += " AND " + range_col + " BETWEEN ? AND ?";
        params = {range->from, range->to};
    }
    return q1(sql, params)->real("s");
}

// A voided sale undoes the sale: its takings and VAT are owed on nothing. The running
// totals keep a sale without a voided mark under -1.
const char* const NOT_VOIDED = "voided IN (0, -1)";

}  // namespace

TaxFigures tax_figures(const std::string& start, const std::string& end) {
    std::optional<DayRange> days;
    std::optional<DayRange> months;
    if (!start.empty() && !end.empty()) {
        days = DayRange{start, end};
        // A payroll run belongs to its whole month, even for a period of one day in it.
        months = DayRange{start.substr(0, 7), end.substr(0, 7)};
    }
    TaxFigures f;
    // A return gives back turnover and its VAT on the day it is made.
    const ReturnedFigures back = returns_in_range(days);
    f.sales = sum_of("total", "sale_day_totals", NOT_VOIDED, "day", days) - back.total;
    f.cogs = goods_sold_cost(days);
    f.gross = f.sales - f.cogs;
    f.expenses = sum_of("total", "expenses", "", "expense_date", days);
    f.receipts = sum_of("paid_amount", "invoices", "", "issue_date", days);
    f.payroll = sum_of("gross", "payroll", "", "period", months) +
                sum_of("nssf_employer", "payroll", "", "period", months);
    f.paye = sum_of("paye", "payroll", "", "period", months);
    f.nssf = sum_of("nssf_employee", "payroll", "", "period", months) +
             sum_of("nssf_employer", "payroll", "", "period", months);
    // As the Profit & Loss: the goods sold are a cost of the profit taxed.
    f.net = f.gross + f.receipts - f.expenses - f.payroll;
    f.output_vat = sum_of("vat", "sale_day_totals", NOT_VOIDED, "day", days) - back.vat +
                   sum_of("vat", "invoices", "", "issue_date", days);
    f.input_vat = sum_of("vat", "expenses", "", "expense_date", days);
    for (const RateSetting& r : {vat_rate(), nssf_employee_rate(), nssf_employer_rate()})
        if (r.problem) f.problems.push_back(*r.problem);
    return f;
}

double annual_turnover() {
    std::tm t = clock::local_now();
    // On 29 February the cut-off "YYYY-02-29" of a common year still compares correctly
    // as text: the window then opens on 1 March.
    t.tm_year -= 1;
    std::string cutoff = clock::format(t, "%Y-%m-%d");
    return q1(std::string("SELECT COALESCE(SUM(total), 0) AS s FROM sale_day_totals WHERE ") +
                  NOT_VOIDED + " AND day >= ?",
              {cutoff})
               ->real("s") -
           q1("SELECT TOTAL(total) AS s FROM returns WHERE return_date >= ?", {cutoff})->real("s");
}

}  // namespace duvarin
