/*
 * Turns the computed balance sheet into label and amount lines for the statement and a list of
 * single ledger entries. The sheet is computed once and both are filled from it, apart from the
 * capital movements, which it holds just as sums and which are queried here.
 */
#include "core/reports/balance_sheet_view.h"

#include <cmath>

#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/transaction.h"

namespace duvarin {

bool gap_balanced(double gap) {
    // Strictly under one unit either way: 0.99 and -0.99 count as balanced, 1 and -1 do not.
    return std::fabs(gap) < 1;
}

std::string gap_text(double gap, const std::string& currency) {
    return money_in(currency, gap) + (gap_balanced(gap) ? "   ✓ balanced" : "   (unrecorded items)");
}

std::vector<StatementLine> statement_lines(const BalanceSheet& b, const std::string& currency) {
    auto m = [&](double x) { return money_in(currency, x); };
    std::vector<StatementLine> out = {{"ASSETS", ""},
                                      {"   Cash drawer / till float", m(b.cash_drawer)},
                                      {"   E-float balances", m(b.floats)},
                                      {"   Stock at cost", m(b.stock)},
                                      {"   Debtors (unpaid invoices)", m(b.debtors)}};
    for (const Row& a : b.fixed_assets)
        out.push_back({"   Fixed asset: " + a.text("name"), m(a.real("cost"))});
    out.insert(out.end(), {{"TOTAL ASSETS", m(b.total_assets)}, {"", ""}, {"LIABILITIES", ""}});
    for (const Row& l : b.liabilities)
        out.push_back({"   " + l.text("kind") + ": " + l.text("name"), m(l.real("amount"))});
    // Drawings are held as a positive sum and get their minus sign here, as equity subtracts them:
    // capital 1000, drawings 200 and earnings 50 give equity 850.
    out.insert(out.end(), {{"TOTAL LIABILITIES", m(b.liab_total)},
                           {"", ""},
                           {"EQUITY", ""},
                           {"   Owner's capital", m(b.capital_in)},
                           {"   Drawings", "-" + m(b.drawings)},
                           {"   Retained earnings (lifetime)", m(b.earnings)},
                           {"TOTAL EQUITY", m(b.equity)},
                           {"", ""},
                           {"Assets - (Liabilities + Equity)", gap_text(b.gap, currency)}});
    return out;
}

BalanceSheetView balance_sheet_view() {
    // Opened before the first query so that the reads below see the same state; otherwise a
    // capital entry saved in between could be listed but missing from the totals.
    ReadSnapshot snapshot;
    BalanceSheetView v;
    v.sheet = balance_sheet();
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    v.statement = statement_lines(v.sheet, v.currency);
    // Ledger and id together name the row for remove_ledger_entry, as an id alone does not tell
    // which table it belongs to.
    for (const Row& a : v.sheet.fixed_assets)
        v.ledger.push_back({Ledger::FixedAsset, a.integer("id"), "Fixed asset", a.text("name"),
                            a.text("purchase_date"), a.real("cost")});
    for (const Row& l : v.sheet.liabilities)
        v.ledger.push_back(
            {Ledger::Liability, l.integer("id"), l.text("kind"), l.text("name"), "", l.real("amount")});
    for (const Row& c : q("SELECT id, txn_date, kind, amount FROM capital_txns ORDER BY id DESC"))
        v.ledger.push_back({Ledger::Capital, c.integer("id"), c.text("kind"), "", c.text("txn_date"),
                            c.real("amount")});
    return v;
}

}  // namespace duvarin
