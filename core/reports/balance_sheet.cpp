#include "core/reports/balance_sheet.h"

#include <string>

#include "core/store/db.h"
#include "core/store/money.h"
#include "core/tax/tax_figures.h"

namespace duvarin {

namespace {

double sum(const std::string& sql) {
    return round_half_even(q1(sql)->real("s"), 2);
}

double lifetime_earnings() {
    TaxFigures all_time = tax_figures();
    // Gross is sales less the cost of goods sold: reading that cost again would scan every
    // stock movement of the shop's history a second time.
    double goods_cost = all_time.sales - all_time.gross;
    double commission = sum("SELECT COALESCE(SUM(commission), 0) AS s FROM float_txns");
    return all_time.sales - goods_cost - all_time.expenses - all_time.payroll + commission;
}

}  // namespace

BalanceSheet balance_sheet() {
    BalanceSheet b;
    b.stock =
        sum("SELECT COALESCE(SUM(stock_qty * cost_price), 0) AS s FROM products "
            "WHERE active=1 AND COALESCE(kind, 'Product') <> 'Service'");
    b.debtors =
        sum("SELECT COALESCE(SUM(COALESCE(total, 0) - COALESCE(paid_amount, 0)), 0) AS s "
            "FROM invoices WHERE COALESCE(status, 'Unpaid') <> 'Paid'");
    b.floats =
        sum("SELECT COALESCE(SUM(balance), 0) AS s FROM float_accounts "
            "WHERE active=1 AND kind='efloat'");
    b.cash_drawer =
        sum("SELECT COALESCE(SUM(balance), 0) AS s FROM float_accounts "
            "WHERE active=1 AND kind='cash'");

    b.fixed_assets = q("SELECT * FROM fixed_assets WHERE active=1 ORDER BY name");
    for (const Row& r : b.fixed_assets) b.fixed_total += r.real("cost");
    b.liabilities = q("SELECT * FROM liabilities WHERE active=1 ORDER BY name");
    for (const Row& r : b.liabilities) b.liab_total += r.real("amount");

    b.capital_in =
        sum("SELECT COALESCE(SUM(amount), 0) AS s FROM capital_txns "
            "WHERE kind='Capital in'");
    b.drawings = sum("SELECT COALESCE(SUM(amount), 0) AS s FROM capital_txns WHERE kind='Drawing'");
    b.earnings = round_half_even(lifetime_earnings(), 2);

    // Whole sums are kept to the cent so a statement that balances shows a gap of exactly 0.
    b.fixed_total = round_half_even(b.fixed_total, 2);
    b.liab_total = round_half_even(b.liab_total, 2);
    b.total_assets =
        round_half_even(b.stock + b.debtors + b.floats + b.cash_drawer + b.fixed_total, 2);
    b.equity = round_half_even(b.capital_in - b.drawings + b.earnings, 2);
    b.gap = round_half_even(b.total_assets - (b.liab_total + b.equity), 2);
    return b;
}

}  // namespace duvarin
