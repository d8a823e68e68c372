#pragma once
// The tax workbook of the Taxes tab in one read: the period's base figures as text, every
// tax of the list with whether it applies and what has accrued, and the sums by kind;
// plus one tax read for editing, and the add and edit of a tax as typed on the screen.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/tax/tax_profile.h"

namespace duvarin {

struct TaxWorkbookRow {
    std::int64_t id = 0;
    std::string name;
    bool applies = false;      // false: drawn grey, in no sum, accrued "—"
    std::string applies_text;  // "✅ Required", "➖ Not required"
    std::string label;         // the status, kept for the note line
    std::string reason;
    std::string basis;      // the code's label, or the raw code
    std::string rate_text;  // "18%", "auto", "UGX 50,000", "2% of UGX 1,000,000"
    double accrued = 0;
    std::string accrued_text;
};

// Only taxes that apply; negative amounts (a VAT credit, a loss) as they are.
struct TaxSums {
    double total = 0;
    double vat = 0;         // code vat_net
    double paye_nssf = 0;   // codes paye and nssf
    double income_tax = 0;  // code net
};

struct TaxWorkbook {
    std::string start, end;    // as asked; either empty: all time
    std::string period_line;   // "Showing what's accrued for … → …" or "…: all time"
    std::string figures_text;  // the figures, one a line, for a fixed-width font
    std::vector<TaxWorkbookRow> rows;  // by name
    TaxSums sums;
    std::string currency;
    TaxProfile profile;
    std::string country;  // setting country, or "Uganda"
    std::string footer;
    // Rate settings the till falls back on (the figures used the defaults).
    std::vector<std::string> problems;
};

// Reads the figures once, the profile and the trailing-year turnover once, then every tax.
// Long over years of sales: screens call it off their thread.
TaxWorkbook tax_workbook(const std::string& start, const std::string& end);

// One tax as the edit window shows it; rate and amount in plain decimal form (no
// exponent, no trailing ".0"), so saving them untouched keeps them.
struct TaxEntry {
    std::int64_t id = 0;
    std::string name, calc, period, notes;
    std::string calc_label;  // the code's label, or the raw code
    std::string rate_text, amount_text;
};
std::optional<TaxEntry> tax_entry(std::int64_t tax_id);

// A tax as typed in the Add form or the Edit window. Rate and amount: empty is 0;
// commas between thousands are taken; letters, "nan", "inf" and negatives are refused
// with a sentence naming the field.
struct TypedTax {
    std::string name;
    std::string calc_label;  // one of the TAX_CALCS labels, or anything else
    std::string rate, amount;
    std::string period;
    std::string notes;
    std::string acting;  // who saves it, for the audit entry
};

// "Enter a tax name." for a blank name; an unknown label stores code "manual". The new id.
std::int64_t add_typed_tax(const TypedTax& t);

// Writes every field: a blank name keeps the old name, an unknown label the old code.
// "Tax not found." for a vanished row.
void save_tax_edit(std::int64_t tax_id, const TypedTax& t);

}  // namespace duvarin
