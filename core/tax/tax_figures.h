#pragma once
// The base figures the tax workbook reads from the business's own records, and the
// trailing-year turnover that decides VAT registration.
#include <string>
#include <vector>

namespace duvarin {

// Amounts in the business currency; 0 where nothing matches. Voided sales count in none;
// a return takes its value and VAT off the day it is made.
struct TaxFigures {
    double sales = 0;  // turnover, less returns
    double cogs = 0;   // the goods sold, at their cost price of today
    double gross = 0;  // sales minus the cost of goods sold
    double receipts = 0;  // invoices paid, by their issue date
    double net = 0;       // gross profit + invoice receipts - expenses - payroll
    double expenses = 0;
    double payroll = 0;  // gross pay plus the employer's contribution
    double paye = 0;
    double nssf = 0;        // both contributions
    double output_vat = 0;  // sales VAT less returns' VAT, plus invoice VAT
    double input_vat = 0;   // expense VAT
    // Rate settings the till is falling back on: amounts recorded meanwhile used the
    // default rates, so the figures may not be what the owner expects.
    std::vector<std::string> problems;
};

// The figures of the days `start` to `end` ("YYYY-MM-DD", both included). Only when both
// are given; otherwise of all time. Payroll counts by whole month.
TaxFigures tax_figures(const std::string& start = "", const std::string& end = "");

// Sales from the same day a year ago onwards, less the returns made since.
double annual_turnover();

}  // namespace duvarin
