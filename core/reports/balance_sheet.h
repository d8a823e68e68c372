#pragma once
// The statement of financial position, as of now over the whole history.
#include "core/store/value.h"

namespace duvarin {

struct BalanceSheet {
    double stock = 0;        // active goods (not services) at cost price
    double debtors = 0;      // unpaid part of invoices not marked "Paid"
    double floats = 0;       // active e-float lines
    double cash_drawer = 0;  // the agent's Cash drawer
    Rows fixed_assets;       // active rows, by name
    double fixed_total = 0;
    double total_assets = 0;
    Rows liabilities;  // active rows, by name
    double liab_total = 0;
    double capital_in = 0;
    double drawings = 0;
    double earnings = 0;  // retained over the whole history
    double equity = 0;
    double gap = 0;  // assets - (liabilities + equity): what is still unrecorded
};

BalanceSheet balance_sheet();

}  // namespace duvarin
