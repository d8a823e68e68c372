/*
 * Turns the tax list and the period's figures into display text, and turns typed form text back
 * into stored taxes. For the workbook, the base figures, profile, turnover and presumptive check
 * are read once; each row then gets its amount due, its status from that amount, and its texts,
 * and the sums take in the rows that apply. The entry functions check typed text before handing it
 * to the catalogue's add and update.
 */
#include "core/tax/tax_workbook.h"

#include <cstdio>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/export_amount.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/settings.h"
#include "core/store/text.h"
#include "core/tax/tax_amount.h"
#include "core/tax/tax_catalogue.h"
#include "core/tax/tax_lists.h"
#include "core/tax/tax_status.h"

namespace duvarin {

namespace {

// Plain decimal form, shortest exact: 18, 1.5, 1234567 (never "-0" nor an exponent).
std::string plain_number(double x) { return export_amount(x == 0 ? 0.0 : x); }

// A code outside TAX_CALCS is shown as it is stored, so the row stays readable.
std::string label_of(const std::string& code) {
    auto it = TAX_CALC_LABELS.find(code);
    return it == TAX_CALC_LABELS.end() ? code : it->second;
}

// Three spaces and a label padded to 20 make values start in column 24. The longest labels in use
// have 19 characters; one over 28 would be cut by the buffer.
std::string figure_line(const char* label, const std::string& value) {
    char head[32];
    std::snprintf(head, sizeof head, "   %-20s", label);
    return head + value;
}

// The closing line regroups the terms of net profit: gross 100, expenses 30, payroll 20 and
// receipts 10 give 70 − 20 + 10 = 60, the same as f.net.
std::string figures_text(const TaxFigures& f, const std::string& cur) {
    auto m = [&](double x) { return money_in(cur, x); };
    const std::string lines[] = {
        "Figures from your data for this period (voided sales left out, returns taken off):",
        figure_line("Sales (turnover):", m(f.sales)),
        figure_line("Cost of goods sold:", m(f.cogs) + "  (units sold at today's cost price)"),
        figure_line("Gross profit:", m(f.gross)),
        figure_line("Expenses:", m(f.expenses)),
        figure_line("Payroll (gross):", m(f.payroll) + "  (with the employer's NSSF)"),
        figure_line("Invoice receipts:", m(f.receipts)),
        figure_line("Net profit:", m(f.net)),
        figure_line("PAYE / NSSF:", m(f.paye) + " / " + m(f.nssf)),
        figure_line("Output / Input VAT:", m(f.output_vat) + " / " + m(f.input_vat)),
        figure_line("Net VAT payable:", m(f.output_vat - f.input_vat)),
        // The one line that ties net profit to the reports that show it.
        "Net profit = the Business Report's net profit " + m(f.gross - f.expenses) +
            " \u2212 payroll " + m(f.payroll) + " + invoice receipts " + m(f.receipts) + ".",
    };
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

// Shows the inputs that matter for the code: rate 6 reads "6%" on sales, but on a custom amount
// the amount follows it, and a fixed or manual tax shows its amount alone. An unknown code reads
// as a plain percentage.
std::string rate_text(const std::string& calc, double rate, double amount,
                      const std::string& cur) {
    const auto code = parse_tax_calc(calc);
    if (code == TaxCalcCode::VatNet || code == TaxCalcCode::Paye || code == TaxCalcCode::Nssf)
        return "auto";
    if (code == TaxCalcCode::Fixed || code == TaxCalcCode::Manual) return money_in(cur, amount);
    if (code == TaxCalcCode::Custom) return plain_number(rate) + "% of " + money_in(cur, amount);
    return plain_number(rate) + "%";
}

// The total takes each amount passed in and the other sums are parts of it: 500 due on net profit
// adds 500 to both total and income_tax, while a tax on sales adds to the total alone.
void add_to_sums(TaxSums& s, const std::string& calc, double due) {
    s.total += due;
    const auto code = parse_tax_calc(calc);
    if (code == TaxCalcCode::VatNet) s.vat += due;
    if (code == TaxCalcCode::Paye || code == TaxCalcCode::Nssf) s.paye_nssf += due;
    if (code == TaxCalcCode::Net) s.income_tax += due;
}

// Empty is 0; anything else must be a number of 0 or more.
double typed_figure(const std::string& text, const std::string& field) {
    const TypedAmount t = read_typed_amount(text);
    if (t.kind == TypedAmount::NotANumber) throw UserError(field + " must be a number.");
    if (t.kind == TypedAmount::Negative) throw UserError(field + " cannot be negative.");
    return t.value;
}

// Needs the exact screen label. The two callers treat a miss differently: a new tax becomes
// "manual", an edited one keeps its code.
std::optional<std::string> code_of_label(const std::string& label) {
    auto it = TAX_CALC_CODES.find(label);
    if (it == TAX_CALC_CODES.end()) return std::nullopt;
    return it->second;
}

}  // namespace

TaxWorkbook tax_workbook(const std::string& start, const std::string& end) {
    TaxWorkbook w;
    w.start = start;
    w.end = end;
    // The same test as in tax_figures: with only one date given the figures cover all time, so the
    // line must say so too.
    w.period_line = !start.empty() && !end.empty()
                        ? "Showing what's accrued for " + start + " \u2192 " + end
                        : "Showing what's accrued: all time";
    w.currency = setting_or("currency", DEFAULT_CURRENCY);
    const TaxFigures figs = tax_figures(start, end);
    w.figures_text = figures_text(figs, w.currency);
    w.problems = figs.problems;
    w.profile = tax_profile();
    // Read before the loop and passed to tax_status, which would otherwise query them again for
    // each row.
    const double turnover = annual_turnover();
    const bool presumptive = presumptive_tax_listed();

    for (const Row& r : q("SELECT id, name, calc, rate, amount FROM taxes ORDER BY name, id")) {
        TaxWorkbookRow row;
        row.id = r.integer("id");
        row.name = r.text("name");
        const std::string calc = r.text("calc");
        const double rate = r.real("rate"), amount = r.real("amount");
        const double due = compute_tax(calc, rate, amount, figs);
        // The amount due has to be worked out first, because the last rule of tax_status depends
        // on it.
        const TaxStatus st = tax_status(row.name, calc, due, figs, w.profile, turnover, presumptive);
        row.applies = st.applies;
        row.label = st.label;
        row.reason = st.reason;
        row.applies_text = (st.applies ? "\u2705 " : "\u2796 ") + st.label;
        row.basis = label_of(calc);
        row.rate_text = rate_text(calc, rate, amount, w.currency);
        row.accrued = due;
        // A tax that does not apply keeps its figure in `accrued` but shows a dash and stays out
        // of the sums, so adding up `accrued` over all rows can exceed the total.
        row.accrued_text = st.applies ? money_in(w.currency, due) : "\u2014";
        if (st.applies) add_to_sums(w.sums, calc, due);
        w.rows.push_back(std::move(row));
    }

    w.country = setting_or("country", "Uganda");
    w.footer = "These are starting figures for " + w.country +
               " \u2014 verify current rates with " +
               setting_or("tax_authority", "your local revenue authority") +
               ". Every tax here is fully editable: rates, amounts, periods, or add your own.";
    return w;
}

// Fills the edit form. Rate and amount are given as plain numbers without currency, so that
// typed_figure can read them back on saving.
std::optional<TaxEntry> tax_entry(std::int64_t tax_id) {
    auto r = q1("SELECT id, name, calc, rate, amount, period, notes FROM taxes WHERE id = ?",
                {tax_id});
    if (!r) return std::nullopt;
    TaxEntry e;
    e.id = r->integer("id");
    e.name = r->text("name");
    e.calc = r->text("calc");
    e.period = r->text("period");
    e.notes = r->text("notes");
    e.calc_label = label_of(e.calc);
    e.rate_text = plain_number(r->real("rate"));
    e.amount_text = plain_number(r->real("amount"));
    return e;
}

std::int64_t add_typed_tax(const TypedTax& t) {
    const std::string name = trimmed(t.name);
    if (name.empty()) throw UserError("Enter a tax name.");
    const double rate = typed_figure(t.rate, "Rate");
    const double amount = typed_figure(t.amount, "Amount");
    // A label that matches no calculation is stored as "manual", rather than falling to add_tax's
    // own default of "custom".
    return add_tax(name, code_of_label(t.calc_label).value_or("manual"), rate, amount, t.period,
                   trimmed(t.notes), t.acting);
}

// Blank fields are not all alike. A blank name, an empty period or an unknown label leaves the
// stored value alone, so a tax with an unlisted code keeps it through an edit. An empty rate or
// amount is saved as 0, and cleared notes are saved as empty.
void save_tax_edit(std::int64_t tax_id, const TypedTax& t) {
    const double rate = typed_figure(t.rate, "Rate");
    const double amount = typed_figure(t.amount, "Amount");
    std::optional<std::string> name;
    if (!is_blank(t.name)) name = trimmed(t.name);
    std::optional<std::string> period;
    if (!t.period.empty()) period = t.period;
    update_tax(tax_id, rate, amount, period, name, code_of_label(t.calc_label), trimmed(t.notes),
               t.acting);
}

}  // namespace duvarin
