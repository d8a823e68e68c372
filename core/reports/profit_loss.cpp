/*
 * Works out the whole-history result and lays it out as a statement. profit_loss does the reading
 * and arithmetic under one snapshot, profit_loss_view adds the display currency, and
 * profit_loss_lines only orders, captions and signs figures it is handed.
 */
#include "core/reports/profit_loss.h"

#include "core/sales/goods_sold.h"
#include "core/sales/returns_in_range.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/transaction.h"

namespace duvarin {

ProfitLoss profit_loss() {
    ReadSnapshot snapshot;
    ProfitLoss pl;
    pl.revenue = q1("SELECT TOTAL(total) AS s FROM sale_day_totals WHERE voided = 0")->real("s") -
                 returns_in_range().total;
    pl.cogs = goods_sold_cost();
    pl.expenses = q1("SELECT TOTAL(total) AS s FROM expenses")->real("s");
    pl.payroll = q1("SELECT TOTAL(gross) + TOTAL(nssf_employer) AS s FROM payroll")->real("s");
    // With revenue 900, cogs 500, expenses 100 and payroll 200, gross is 400 and net is 100. The
    // deductions stay positive here; only profit_loss_lines turns them negative.
    pl.gross = pl.revenue - pl.cogs;
    pl.net = pl.gross - pl.expenses - pl.payroll;
    return pl;
}

ProfitLossView profit_loss_view() {
    return {profit_loss(), get_setting("currency", DEFAULT_CURRENCY)};
}

namespace {
// A deduction of nothing is 0, never -0 (which would show as "-0").
double minus(double x) { return x == 0 ? 0.0 : -x; }
}  // namespace

std::vector<ProfitLossLine> profit_loss_lines(const ProfitLoss& pl) {
    return {{"POS Sales Revenue", pl.revenue},
            {"Cost of Goods Sold (POS)", minus(pl.cogs)},
            {"Gross Profit (POS)", pl.gross},
            {"Operating Expenses", minus(pl.expenses)},
            {"Payroll Cost (gross + employer NSSF)", minus(pl.payroll)},
            {"Net Profit / (Loss)", pl.net}};
}

}  // namespace duvarin
