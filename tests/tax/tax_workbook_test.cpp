/*
 * Builds a tax workbook from a handful of sales, expenses and payroll and checks its rows, sums
 * and printed text, then edits and adds taxes from typed strings. The fixture empties the list of
 * taxes and writes the business figures; a test then adds its own taxes and, where it needs one, a
 * profile before asking for the workbook. In the second half tax_entry turns a stored tax into
 * form text and save_tax_edit or add_typed_tax turns text back into a row, so the two directions
 * have to agree.
 */
#include "core/tax/tax_workbook.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"
#include "core/tax/tax_catalogue.h"
#include "core/tax/tax_profile.h"

namespace duvarin {
namespace {

using testing::StoreTest;

// Adds a monthly tax without notes. Rate and amount default to 0, which suits codes that take
// their figure from the books.
std::int64_t tax(const char* name, const char* calc, double rate = 0, double amount = 0) {
    return add_tax(name, calc, rate, amount, "Monthly", "");
}

// Returns a reference into the workbook, so the workbook has to outlive it. A name that is not
// found throws, which fails the test with that name instead of reading past the rows.
const TaxWorkbookRow& row_named(const TaxWorkbook& w, const std::string& name) {
    for (const TaxWorkbookRow& r : w.rows)
        if (r.name == name) return r;
    throw std::runtime_error("no row " + name);
}

// The figures are small enough to check by hand: sales 1,180 with 180 VAT, expenses 2,000 with 300
// VAT, and one month of payroll.
class TaxWorkbookTest : public StoreTest {
  protected:
    void SetUp() override {
        // Clears the list first, so that row counts, sums and the presence of a presumptive tax
        // depend only on what a test adds.
        ex("DELETE FROM taxes");
        // Inside the period: one sale, one voided sale (owed on nothing), an expense with
        // more VAT than the sale carried, and a payroll month.
        ex("INSERT INTO sales(sale_ref, sale_date, total, vat, voided) VALUES"
           "('S20260310-001', '2026-03-10', 1180, 180, 0),"
           "('S20260311-001', '2026-03-11', 99000, 9000, 1),"
           "('S20250101-001', '2025-01-01', 5000, 0, 0)");
        ex("INSERT INTO expenses(expense_date, total, vat) VALUES('2026-03-05', 2000, 300)");
        // Payroll costs the business 550,000, the gross 500,000 plus the employer's 50,000. NSSF
        // owed is both shares, 25,000 + 50,000 = 75,000.
        ex("INSERT INTO payroll(period, gross, paye, nssf_employee, nssf_employer) VALUES"
           "('2026-03', 500000, 52000, 25000, 50000)");
    }
    // A member, so the date stays fixed from before SetUp until the test ends.
    clock::FixedClock today{"2026-03-31T12:00:00"};
};

// Lists one tax of each kind, with two that must not count, and checks which sum each one ends up
// in. Negative figures are carried into the total, not cut off at 0.
TEST_F(TaxWorkbookTest, SumsOnlyWhatAppliesByKindKeepingACredit) {
    // Yes is needed here: the turnover of 1,180 is far too small for VAT to apply by itself.
    set_tax_profile("Company", "Yes");
    tax("VAT", "vat_net", 18);
    tax("PAYE", "paye");
    tax("NSSF", "nssf");
    tax("Corporation Tax", "net", 30);
    tax("Licence", "fixed", 0, 50'000);
    tax("Levy", "manual");                // 0: does not apply
    tax("Presumptive Tax", "sales", 1);   // VAT-registered: not applicable
    // 7.5% of the stored 1,000,000 gives 75,000, whatever the sales were.
    tax("Rent tax", "custom", 7.5, 1'000'000);

    TaxWorkbook w = tax_workbook("2026-03-01", "2026-03-31");
    const double vat = 180 - 300;                         // a credit, kept negative
    const double paye_nssf = 52'000 + 75'000;
    const double income = 0.3 * (1180 - 2000 - 550'000);  // a loss: negative too
    EXPECT_DOUBLE_EQ(w.sums.vat, vat);
    EXPECT_DOUBLE_EQ(w.sums.paye_nssf, paye_nssf);
    EXPECT_DOUBLE_EQ(w.sums.income_tax, income);
    // The licence and the rent tax have no sum of their own and show up only here: -120 + 127,000
    // - 165,246 + 50,000 + 75,000 = 86,634.
    EXPECT_DOUBLE_EQ(w.sums.total, vat + paye_nssf + income + 50'000 + 75'000);

    EXPECT_EQ(row_named(w, "Levy").accrued_text, "\u2014");
    EXPECT_FALSE(row_named(w, "Levy").applies);
    EXPECT_EQ(row_named(w, "Presumptive Tax").applies_text, "\u2796 Not applicable");
    EXPECT_EQ(row_named(w, "VAT").accrued_text, "UGX -120");
    EXPECT_EQ(row_named(w, "VAT").applies_text, "\u2705 Required");
}

// With presumptive tax in force, VAT and income tax are both listed but add nothing, and the tax
// itself belongs to none of the three named sums.
TEST_F(TaxWorkbookTest, APresumptiveSalesTaxCountsOnlyInTheTotalAndReplacesIncomeTax) {
    set_tax_profile("Sole proprietor", "No");
    tax("VAT", "vat_net", 18);
    tax("Presumptive Tax", "sales", 1);
    tax("Income Tax", "net", 30);
    TaxWorkbook w = tax_workbook("2026-03-01", "2026-03-31");
    EXPECT_EQ(row_named(w, "VAT").applies_text, "\u2796 Not required");
    EXPECT_EQ(row_named(w, "Presumptive Tax").applies_text, "\u2705 Required");
    EXPECT_EQ(row_named(w, "Income Tax").applies_text, "\u2796 Replaced");
    // The figure is a dash, not 0 or the loss of -165,246 that 30% would give, because a tax that
    // does not apply shows no amount.
    EXPECT_EQ(row_named(w, "Income Tax").accrued_text, "\u2014");
    // 1% of the 1,180 sold in March; the voided 99,000 and the sale of 2025 are left out.
    EXPECT_DOUBLE_EQ(w.sums.total, 11.8);
    EXPECT_EQ(w.sums.vat, 0);
    EXPECT_EQ(w.sums.paye_nssf, 0);
    EXPECT_EQ(w.sums.income_tax, 0);
}

// The default profile, a company, on a small turnover: its tax on net profit is owed and
// presumptive tax is not, so the total holds only the one.
TEST_F(TaxWorkbookTest, ACompanyUnderTheThresholdOwesIncomeTaxAlone) {
    // No profile is set, so the company default decides; had presumptive tax counted, the total
    // would differ by 11.8.
    tax("Presumptive Tax", "sales", 1);
    tax("Income Tax", "net", 30);
    TaxWorkbook w = tax_workbook("2026-03-01", "2026-03-31");
    EXPECT_EQ(row_named(w, "Presumptive Tax").applies_text, "\u2796 Not applicable");
    EXPECT_EQ(row_named(w, "Income Tax").applies_text, "\u2705 Required");
    EXPECT_DOUBLE_EQ(w.sums.total, w.sums.income_tax);
    EXPECT_DOUBLE_EQ(w.sums.income_tax, 0.3 * (1180 - 2000 - 550'000));
}

// Checks how the code decides what the rate column shows: a percentage, an amount, both together,
// or "auto" when the figure comes from the books. The rate of 5 on PAYE and of 3 on the fixed tax
// are there to show that they are ignored.
TEST_F(TaxWorkbookTest, RowsShowBasisAndRateOrAmountByCode) {
    set_tax_profile("Company", "Yes");
    struct Case {
        const char* name;
        const char* calc;
        // Both numbers are passed for each row, even where the code uses only one of them.
        double rate, amount;
        const char* basis;
        const char* rate_text;
    };
    // clang-format off
    const Case cases[] = {
        {"A sales",    "sales",    1.5, 0,         "% of Sales (turnover)",            "1.5%"},
        {"B vat",      "vat_net",  18,  0,         "VAT: output \u2212 input (auto)",  "auto"},
        {"C paye",     "paye",     5,   0,         "PAYE from payroll (auto)",         "auto"},
        {"D nssf",     "nssf",     0,   0,         "NSSF from payroll (auto)",         "auto"},
        {"E fixed",    "fixed",    3,   1'234'567, "Fixed amount",                     "UGX 1,234,567"},
        {"F manual",   "manual",   0,   800,       "Manual amount (I enter it)",       "UGX 800"},
        {"G custom",   "custom",   2,   1'000'000, "% of a custom amount",             "2% of UGX 1,000,000"},
        {"H net",      "net",      30,  0,         "% of Net profit",                  "30%"},
        {"I unknown",  "levy",     4,   0,         "levy",                             "4%"},
    };
    // clang-format on
    for (const Case& c : cases) tax(c.name, c.calc, c.rate, c.amount);
    TaxWorkbook w = tax_workbook("", "");
    // An ASSERT, because the loop below indexes the rows by the position of the case.
    ASSERT_EQ(w.rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(w.rows[i].name, cases[i].name);  // by name
        EXPECT_EQ(w.rows[i].basis, cases[i].basis);
        EXPECT_EQ(w.rows[i].rate_text, cases[i].rate_text);
    }
    // An unknown code shows its raw text as the basis and its 4% as the rate, but there is nothing
    // to take 4% of, so nothing accrues.
    EXPECT_EQ(row_named(w, "I unknown").accrued_text, "\u2014");
}

// Ties the printed figures together: 1,180 - 2,000 gives the report's -820, and taking off payroll
// of 550,000 gives the net profit of -550,820.
TEST_F(TaxWorkbookTest, PeriodLineAndFiguresText) {
    TaxWorkbook w = tax_workbook("2026-03-01", "2026-03-31");
    EXPECT_EQ(w.period_line, "Showing what's accrued for 2026-03-01 \u2192 2026-03-31");
    EXPECT_EQ(w.figures_text,
              "Figures from your data for this period (voided sales left out, returns taken off):\n"
              "   Sales (turnover):   UGX 1,180\n"
              "   Cost of goods sold: UGX 0  (units sold at today's cost price)\n"
              "   Gross profit:       UGX 1,180\n"
              "   Expenses:           UGX 2,000\n"
              "   Payroll (gross):    UGX 550,000  (with the employer's NSSF)\n"
              "   Invoice receipts:   UGX 0\n"
              "   Net profit:         UGX -550,820\n"
              "   PAYE / NSSF:        UGX 52,000 / UGX 75,000\n"
              "   Output / Input VAT: UGX 180 / UGX 300\n"
              "   Net VAT payable:    UGX -120\n"
              "Net profit = the Business Report's net profit UGX -820 \u2212 payroll UGX 550,000 "
              "+ invoice receipts UGX 0.");
    // A range with only one end is treated as no range at all. All time adds the 5,000 of 2025 to
    // 1,180, giving 6,180, with the voided sale still left out.
    for (auto [start, end] : {std::pair{"", ""}, {"2026-03-01", ""}, {"", "2026-03-31"}}) {
        TaxWorkbook all = tax_workbook(start, end);
        EXPECT_EQ(all.period_line, "Showing what's accrued: all time");
        EXPECT_NE(all.figures_text.find("Sales (turnover):   UGX 6,180"), std::string::npos);
    }
}

// An empty setting counts as unset, for the country as well as for the authority. Once an
// authority is stored, its name takes the place of "your local revenue authority".
TEST_F(TaxWorkbookTest, FooterAndCountryFallBackWhenUnset) {
    set_setting("country", "");
    set_setting("tax_authority", "");
    TaxWorkbook w = tax_workbook("", "");
    EXPECT_EQ(w.country, "Uganda");
    EXPECT_EQ(w.footer,
              "These are starting figures for Uganda \u2014 verify current rates with your local "
              "revenue authority. Every tax here is fully editable: rates, amounts, periods, or "
              "add your own.");
    set_setting("country", "Kenya");
    set_setting("tax_authority", "KRA");
    EXPECT_NE(tax_workbook("", "").footer.find("for Kenya \u2014 verify current rates with KRA."),
              std::string::npos);
}

TEST_F(TaxWorkbookTest, RatesAndAmountsShowInPlainDecimalForm) {
    // These texts go into the edit form and are read back from it, so they have no exponent, no
    // thousands separators and no trailing zeros. 1e-7 is written out in full, and negative zero
    // loses its sign.
    const std::pair<double, const char*> cases[] = {
        {18, "18"},   {1.5, "1.5"},        {7.5, "7.5"},  {1'234'567, "1234567"},
        {0.1, "0.1"}, {1e-7, "0.0000001"}, {0, "0"},      {-0.0, "0"},
        {1e20, "100000000000000000000"},   {1234567.25, "1234567.25"}};
    for (auto [x, want] : cases) {
        const std::int64_t id = add_tax("T", "custom", x, x, "Annual", "");
        EXPECT_EQ(tax_entry(id)->rate_text, want) << x;
        EXPECT_EQ(tax_entry(id)->amount_text, want) << x;
    }
}

// ---- the edit and add as typed ----

Row tax_row(std::int64_t id) {
    return *q1("SELECT name, calc, rate, amount, period, notes FROM taxes WHERE id = ?", {id});
}

// Gives what the form would send back if the user opened a tax and saved it untouched.
TypedTax typed_from(const TaxEntry& e) {
    return {e.name, e.calc_label, e.rate_text, e.amount_text, e.period, e.notes};
}

// The trip from stored row to form text and back must lose nothing: 7.5 and 1,234,567 return as
// the same numbers, and the label is turned back into its code.
TEST_F(TaxWorkbookTest, AnUnchangedEditKeepsEveryField) {
    const std::int64_t id = add_tax("Rent tax", "custom", 7.5, 1'234'567, "Quarterly", "On rent");
    const Row before = tax_row(id);
    auto e = tax_entry(id);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->amount_text, "1234567");
    EXPECT_EQ(e->rate_text, "7.5");
    EXPECT_EQ(e->calc_label, "% of a custom amount");
    save_tax_edit(id, typed_from(*e));
    const Row after = tax_row(id);
    for (const char* col : {"name", "calc", "period", "notes"})
        EXPECT_EQ(after.text(col), before.text(col)) << col;
    EXPECT_EQ(after.real("rate"), 7.5);
    EXPECT_EQ(after.real("amount"), 1'234'567);

    // A raw code with no label is kept the same way.
    const std::int64_t odd = add_tax("Odd", "levy", 1, 0, "Annual", "");
    auto o = tax_entry(odd);
    EXPECT_EQ(o->calc_label, "levy");
    save_tax_edit(odd, typed_from(*o));
    EXPECT_EQ(tax_row(odd).text("calc"), "levy");
    EXPECT_FALSE(tax_entry(999'999));
}

// Blank means something different in each box: a blank name keeps the old one, while an empty
// amount is stored as 0 and replaces the 500. The comma in "1,250.5" only groups digits.
TEST_F(TaxWorkbookTest, AnEditWritesTheCodeAndTheNotesToo) {
    const std::int64_t id = add_tax("Levy", "manual", 0, 500, "Annual", "old");
    save_tax_edit(id, {"  ", "% of Expenses", "1,250.5", "", "Monthly", "  new note \n"});
    const Row r = tax_row(id);
    EXPECT_EQ(r.text("name"), "Levy");  // blank keeps the old name
    EXPECT_EQ(r.text("calc"), "expenses");
    EXPECT_EQ(r.real("rate"), 1250.5);
    EXPECT_EQ(r.real("amount"), 0);  // empty is 0
    EXPECT_EQ(r.text("period"), "Monthly");
    EXPECT_EQ(r.text("notes"), "new note");
}

TEST_F(TaxWorkbookTest, AddStoresWhatIsTyped) {
    const std::int64_t id =
        add_typed_tax({" Rental Income Tax ", "% of a custom amount", "12", "2,400,000", "Annual",
                       " Shop rent "});
    const Row r = tax_row(id);
    EXPECT_EQ(r.text("name"), "Rental Income Tax");
    EXPECT_EQ(r.text("calc"), "custom");
    EXPECT_EQ(r.real("rate"), 12);
    EXPECT_EQ(r.real("amount"), 2'400'000);
    EXPECT_EQ(r.text("period"), "Annual");
    EXPECT_EQ(r.text("notes"), "Shop rent");

    // A label that matches nothing is stored as the manual code, so the new tax gets a code the
    // rules know.
    const Row blank = tax_row(add_typed_tax({"Other", "not a label", "", "", "Annual", ""}));
    EXPECT_EQ(blank.text("calc"), "manual");
    EXPECT_EQ(blank.real("rate"), 0);
    EXPECT_EQ(blank.real("amount"), 0);
}

// Tries the same bad input through both the add and the edit, since either could write before it
// checks.
TEST_F(TaxWorkbookTest, TypedNumbersThatAreNotAmountsAreRefusedChangingNothing) {
    struct Case {
        const char* what;
        const char* rate;
        const char* amount;
        const char* sentence;
    };
    // The whole text has to be a number, so "12k" is refused, and so are nan and inf although they
    // parse as doubles. "-1,000" is read as a number first and then refused for its sign.
    const Case cases[] = {
        {"letters", "abc", "", "Rate must be a number."},
        {"nan", "nan", "", "Rate must be a number."},
        {"inf amount", "", "inf", "Amount must be a number."},
        {"amount letters", "5", "12k", "Amount must be a number."},
        {"negative rate", "-5", "", "Rate cannot be negative."},
        {"negative amount", "", "-1,000", "Amount cannot be negative."},
    };
    const std::int64_t id = add_tax("Levy", "fixed", 2, 900, "Annual", "kept");
    auto rows = [] { return q("SELECT * FROM taxes ORDER BY id"); };
    const Rows before = rows();
    // Compares the number of rows and then the fields in id order, so an added row and a changed
    // one are both noticed.
    auto same = [&] {
        const Rows now = rows();
        if (now.size() != before.size()) return false;
        for (std::size_t i = 0; i < now.size(); ++i)
            for (const char* col : {"name", "calc", "rate", "amount", "period", "notes"})
                if (now[i].get(col) != before[i].get(col)) return false;
        return true;
    };
    // Turns a refusal into its sentence. Only UserError is caught; another kind of exception
    // escapes and fails the test, and a call that succeeds gives a text that matches no expected
    // sentence.
    auto refused = [](const std::function<void()>& fn) -> std::string {
        try {
            fn();
        } catch (const UserError& e) {
            return e.what();
        }
        return "(not refused)";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refused([&] { add_typed_tax({"New", "Fixed amount", c.rate, c.amount, "Annual", ""}); }),
                  c.sentence);
        EXPECT_EQ(refused([&] { save_tax_edit(id, {"Levy 2", "Fixed amount", c.rate, c.amount, "Annual", ""}); }),
                  c.sentence);
        EXPECT_TRUE(same());
    }
    // The numbers are good, so only the name of a space and a tab can be the cause. Adding needs a
    // name, unlike an edit, which has an old one to keep.
    EXPECT_EQ(refused([] { add_typed_tax({" \t", "Fixed amount", "1", "1", "Annual", ""}); }),
              "Enter a tax name.");
    // Everything typed is valid here, so the refusal comes from the unknown id, and no row is
    // created in its place.
    EXPECT_EQ(refused([] { save_tax_edit(999'999, {"X", "Fixed amount", "1", "1", "Annual", ""}); }),
              "Tax not found.");
    EXPECT_TRUE(same());
}

}  // namespace
}  // namespace duvarin
