#pragma once
// Profit and loss over the whole history. Voided sales are not revenue, and their goods
// are not cost of goods: both figures describe the same sales. Returns take their value
// off the revenue and their goods back on the shelf off the cost of goods.
#include <string>
#include <vector>

namespace duvarin {

struct ProfitLoss {
    double revenue = 0;   // totals of the non-voided sales, less the returns
    double cogs = 0;      // goods_sold_cost() over all history
    double expenses = 0;  // all expense totals
    double payroll = 0;   // gross pay plus the employer's NSSF of every payroll row
    double gross = 0;     // revenue - cogs
    double net = 0;       // gross - expenses - payroll
};

ProfitLoss profit_loss();

// What the Profit & Loss tab shows, in one read.
struct ProfitLossView {
    ProfitLoss figures;
    std::string currency;
};
ProfitLossView profit_loss_view();

// The statement's six lines in order; deductions are negative amounts.
struct ProfitLossLine {
    std::string caption;
    double amount = 0;
};
std::vector<ProfitLossLine> profit_loss_lines(const ProfitLoss& pl);

}  // namespace duvarin
