/*
 * Checks the rules that decide whether a tax applies to a business, which label it gets and which
 * sentence explains it. Most tests hand the figures, profile and turnover straight to tax_status,
 * so the outcome follows from the arguments; one leaves the profile and turnover out and shows
 * that they then come from the settings and the sales table. The last two cover how a presumptive
 * tax displaces the tax on net profit, first with the caller saying whether one is listed, then
 * with the taxes table saying so. Settings and rows have to be written before the call that reads
 * them.
 */
#include "core/tax/tax_status.h"

#include <gtest/gtest.h>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/temp_store.h"
#include "core/tax/tax_lists.h"

namespace duvarin {
namespace {

using testing::StoreTest;

// These sentences are compared character for character, so a change of wording in the rules has to
// be repeated here. One sentence covers both ways of being registered, by turnover and by the
// owner's own answer.
const char* const VAT_YES = "VAT-registered (turnover at/above UGX 150M, or set to Yes).";
const char* const VAT_NO =
    "Turnover below the UGX 150M VAT threshold \u2014 registration is voluntary.";
const char* const PRESUMPTIVE_YES = "Small business under UGX 150M and not VAT-registered.";
// This one also answers a business with no sales at all, which is not registered either; the
// wording is shared by both refusals.
const char* const PRESUMPTIVE_NO =
    "Only for non-VAT businesses under UGX 150M (you appear VAT-registered).";
const char* const PRESUMPTIVE_COMPANY =
    "Only for individuals and partnerships \u2014 a company pays tax on its net profit.";
const char* const PRESUMPTIVE_NGO = "Only for individuals and partnerships, not NGOs.";
const char* const REPLACED =
    "Replaced by presumptive tax \u2014 small business under UGX 150M and not VAT-registered.";
const char* const PAYROLL_YES = "You have payroll \u2014 withhold and remit by the 15th.";
const char* const PAYROLL_NO = "No payroll recorded yet for this period.";
const char* const COMPANY = "Company \u2014 30% of net profit.";
const char* const INDIVIDUAL =
    "Individual/partnership \u2014 graduated rates apply; adjust the rate from 30%.";
const char* const VALUE_YES = "Applies to this business \u2014 based on the value you entered.";
const char* const VALUE_NO =
    "Only if it applies to you \u2014 enter the amount/value to include it.";

// Sets the three figures the payroll rule looks at and leaves the rest of TaxFigures at its
// defaults. The order is payroll, PAYE, NSSF, all doubles, so swapped arguments would compile
// unnoticed.
TaxFigures with_payroll(double payroll, double paye, double nssf) {
    TaxFigures f;
    f.payroll = payroll;
    f.paye = paye;
    f.nssf = nssf;
    return f;
}

// Runs one table of inputs through tax_status with profile and turnover given explicitly. Several
// rows would match two rules at once, and these pin down which rule is tried first.
TEST_F(StoreTest, ApplicabilityRulesInTheirOrder) {
    const TaxProfile auto_co{"Company", "Auto (from turnover)"};
    const TaxFigures none;
    struct Case {
        const char* what;
        const char* name;
        const char* calc;
        // The sign matters only where an amount decides. VAT with -5 due and income tax with -60
        // still apply, while a stamp duty of -1 does not.
        double due;
        TaxFigures figs;
        TaxProfile profile;
        double turnover;
        bool applies;
        const char* label;
        const char* reason;
    };
    // The threshold itself counts as reached: VAT_THRESHOLD applies, one unit less does not, even
    // with 9e6 due. An owner's Yes or No outranks turnover, so No at 1e12 is still unregistered
    // and a sole trader there would owe presumptive tax. A tax called "Presumptive VAT" with the
    // code vat_net gets the VAT answer, so the code is tried before the name, and the name matches
    // in capitals too. For PAYE and NSSF a single non-zero figure, even -1, counts as having
    // payroll.
    const Case cases[] = {
        {"VAT at the threshold", "VAT", "vat_net", -5, none, auto_co, VAT_THRESHOLD, true,
         "Required", VAT_YES},
        {"VAT a unit below", "VAT", "vat_net", 9e6, none, auto_co, VAT_THRESHOLD - 1, false,
         "Not required", VAT_NO},
        {"VAT set to Yes",
         "VAT",
         "vat_net",
         0,
         none,
         {"Company", "Yes"},
         0,
         true,
         "Required",
         VAT_YES},
        {"VAT set to No",
         "VAT",
         "vat_net",
         0,
         none,
         {"Company", "No"},
         1e12,
         false,
         "Not required",
         VAT_NO},
        {"unknown choice follows turnover",
         "VAT",
         "vat_net",
         0,
         none,
         {"Company", "maybe"},
         2e8,
         true,
         "Required",
         VAT_YES},
        {"presumptive below the threshold",
         "Presumptive Tax",
         "sales",
         0,
         none,
         {"Sole proprietor", "Auto (from turnover)"},
         VAT_THRESHOLD - 1,
         true,
         "Required",
         PRESUMPTIVE_YES},
        {"presumptive is never a company's", "Presumptive Tax", "sales", 0, none, auto_co,
         VAT_THRESHOLD - 1, false, "Not applicable", PRESUMPTIVE_COMPANY},
        {"presumptive when set to No",
         "Presumptive Tax",
         "sales",
         0,
         none,
         {"Partnership", "No"},
         1e12,
         true,
         "Required",
         PRESUMPTIVE_YES},
        {"presumptive without sales",
         "Presumptive Tax",
         "sales",
         0,
         none,
         {"Sole proprietor", "Auto (from turnover)"},
         0,
         false,
         "Not applicable",
         PRESUMPTIVE_NO},
        {"presumptive when registered, any code",
         "my PRESUMPTIVE levy",
         "net",
         100,
         none,
         {"Sole proprietor", "Yes"},
         1000,
         false,
         "Not applicable",
         PRESUMPTIVE_NO},
        {"presumptive name with the VAT code", "Presumptive VAT", "vat_net", 0, none, auto_co, 1000,
         false, "Not required", VAT_NO},
        {"PAYE with payroll", "PAYE", "paye", 0, with_payroll(1, 0, 0), auto_co, 0, true,
         "Required", PAYROLL_YES},
        {"NSSF with contributions only", "NSSF", "nssf", 0, with_payroll(0, 0, 3), auto_co, 0, true,
         "Required", PAYROLL_YES},
        {"PAYE with a negative figure", "PAYE", "paye", 0, with_payroll(0, -1, 0), auto_co, 0, true,
         "Required", PAYROLL_YES},
        {"NSSF without payroll", "NSSF", "nssf", 0, none, auto_co, 0, false, "No payroll",
         PAYROLL_NO},
        {"company income tax", "Income Tax", "net", -60, none, auto_co, 0, true, "Required",
         COMPANY},
        {"sole proprietor",
         "Income Tax",
         "net",
         0,
         none,
         {"Sole proprietor", "No"},
         0,
         true,
         "Check rate",
         INDIVIDUAL},
        {"partnership",
         "Income Tax",
         "net",
         0,
         none,
         {"Partnership", "No"},
         0,
         true,
         "Check rate",
         INDIVIDUAL},
        {"fixed with an amount", "Trading License", "fixed", 50'000, none, auto_co, 0, true,
         "If applicable", VALUE_YES},
        {"fixed without one", "Trading License", "fixed", 0, none, auto_co, 0, false,
         "If applicable", VALUE_NO},
        {"a negative amount", "Stamp Duty", "custom", -1, none, auto_co, 0, false, "If applicable",
         VALUE_NO},
        {"unknown code with an amount", "Levy", "bogus", 10, none, auto_co, 0, true,
         "If applicable", VALUE_YES},
        {"a gross-profit tax never looks at payroll", "Levy", "gross", 0, with_payroll(1, 1, 1),
         auto_co, 0, false, "If applicable", VALUE_NO},
    };
    // The checks are EXPECT, not ASSERT, so one wrong row does not hide the rows after it, and the
    // trace names the row that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaxStatus s = tax_status(c.name, c.calc, c.due, c.figs, c.profile, c.turnover);
        EXPECT_EQ(s.applies, c.applies);
        EXPECT_EQ(s.label, c.label);
        EXPECT_EQ(s.reason, c.reason);
    }
}

// An NGO is turned away from income tax whatever is due; here 100 is due and the tax still does
// not apply. The closing words of the sentence come from a setting and fall back to a general
// phrase when none is stored.
TEST_F(StoreTest, AnNgoIsToldToAskItsAuthority) {
    const TaxProfile ngo{"NGO", "No"};
    TaxStatus s = tax_status("Income Tax", "net", 100, TaxFigures{}, ngo, 0);
    EXPECT_FALSE(s.applies);
    EXPECT_EQ(s.label, "Usually exempt");
    EXPECT_EQ(s.reason,
              "NGOs are often exempt on non-business income \u2014 confirm with your tax "
              "authority.");
    // The arguments stay the same and only the setting changes, so the different sentence shows
    // that the authority is read at the time of the call.
    set_setting("tax_authority", "URA");
    EXPECT_EQ(tax_status("Income Tax", "net", 100, TaxFigures{}, ngo, 0).reason,
              "NGOs are often exempt on non-business income \u2014 confirm with URA.");
}

// Walks one store through three profiles in turn. The steps build on each other: the sale added
// first is still there when the NGO is tried, and is voided only for the last part.
TEST_F(StoreTest, TheProfileAndTurnoverAreReadWhenNotGiven) {
    // Nothing has been stored yet, so these are the defaults a new business starts with.
    EXPECT_EQ(tax_profile().entity, "Company");
    EXPECT_EQ(tax_profile().vat, "Auto (from turnover)");

    // Holds today at 15 December 2026, so that the sale dated 1 June 2026 lies in the past
    // whatever day the test is run.
    clock::FixedClock at("2026-12-15T10:00:00");
    // One sale of exactly 150,000,000 puts turnover on the threshold, which already counts as
    // registered under the automatic choice.
    ex("INSERT INTO sales(sale_date, total) VALUES('2026-06-01', 150000000)");
    EXPECT_TRUE(is_vat_registered());
    EXPECT_TRUE(tax_status("VAT", "vat_net", 0, TaxFigures{}).applies);

    set_tax_profile("NGO", "No");  // stored as given
    EXPECT_EQ(get_setting("tax_entity"), "NGO");
    EXPECT_EQ(get_setting("tax_vat_registered"), "No");
    // The 150,000,000 sale is still on the books, so only the stored No can make this false.
    EXPECT_FALSE(is_vat_registered());
    EXPECT_EQ(tax_status("Income Tax", "net", 0, TaxFigures{}).label, "Usually exempt");
    EXPECT_EQ(tax_status("Presumptive Tax", "sales", 0, TaxFigures{}).reason, PRESUMPTIVE_NGO);

    set_tax_profile("Sole proprietor", "Auto (from turnover)");
    ex("UPDATE sales SET voided = 1");  // a voided sale does not make the business register
    EXPECT_FALSE(is_vat_registered());
    // With its one sale voided the turnover is 0. Presumptive tax needs some sales as well as
    // being unregistered, so it is refused although registration is false.
    EXPECT_EQ(tax_status("Presumptive Tax", "sales", 0, TaxFigures{}).reason, PRESUMPTIVE_NO);
}

// Presumptive tax and the tax on net profit are never both owed: for each profile and
// turnover, which of the two the business owes (with a presumptive tax in its list).
TEST_F(StoreTest, PresumptiveAndIncomeTaxAreNeverBothOwed) {
    // Neither is a result of its own: an exempt NGO owes no tax of either kind, so both applies
    // flags have to be false for it.
    enum Owed { Neither, Presumptive, Income };
    struct Case {
        const char* entity;
        const char* vat;
        double turnover;
        Owed owed;
        const char* income_label;
    };
    // One value well below the threshold and one at twice it; the exact border is covered by the
    // table of rules above.
    const double small = 40'000'000, large = 2 * VAT_THRESHOLD;
    // clang-format off
    const Case cases[] = {
        {"Company",         "Auto (from turnover)", small, Income,      "Required"},
        {"Company",         "Auto (from turnover)", large, Income,      "Required"},
        {"Company",         "No",                   small, Income,      "Required"},
        {"Company",         "Auto (from turnover)", 0,     Income,      "Required"},
        {"Sole proprietor", "Auto (from turnover)", small, Presumptive, "Replaced"},
        {"Sole proprietor", "No",                   large, Presumptive, "Replaced"},
        {"Sole proprietor", "Yes",                  small, Income,      "Check rate"},
        {"Sole proprietor", "Auto (from turnover)", large, Income,      "Check rate"},
        {"Sole proprietor", "Auto (from turnover)", 0,     Income,      "Check rate"},
        {"Partnership",     "Auto (from turnover)", small, Presumptive, "Replaced"},
        {"Partnership",     "Yes",                  large, Income,      "Check rate"},
        {"NGO",             "No",                   small, Neither,     "Usually exempt"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entity) + " / " + c.vat + " / " + std::to_string(c.turnover));
        const TaxProfile p{c.entity, c.vat};
        // Both calls get the same profile and turnover, and the final true says that a presumptive
        // tax is listed, so the answer does not depend on the rows of the taxes table.
        const TaxStatus presumptive =
            tax_status("Presumptive Tax", "sales", 100, TaxFigures{}, p, c.turnover, true);
        const TaxStatus income =
            tax_status("Income Tax", "net", 100, TaxFigures{}, p, c.turnover, true);
        EXPECT_EQ(presumptive.applies, c.owed == Presumptive);
        EXPECT_EQ(income.applies, c.owed == Income);
        EXPECT_EQ(income.label, c.income_label);
        // The replacement sentence is checked only where presumptive tax wins; in the other rows
        // income tax keeps the reason of its own rule.
        if (c.owed == Presumptive) EXPECT_EQ(income.reason, REPLACED);
    }
}

// Without a presumptive tax in the list nothing replaces the tax on net profit.
TEST_F(StoreTest, IncomeTaxStaysWhenNoPresumptiveTaxIsListed) {
    // A sole trader with No and a turnover of 1000 qualifies for presumptive tax, so whether one
    // is listed is all that can change the label below.
    const TaxProfile sole{"Sole proprietor", "No"};
    EXPECT_EQ(tax_status("Income Tax", "net", 100, TaxFigures{}, sole, 1000, false).label,
              "Check rate");
    // From here the last argument is left out and the taxes table decides. The same call gives
    // "Check rate" while the table is empty and "Replaced" once a presumptive row is in it.
    ex("DELETE FROM taxes");
    EXPECT_EQ(tax_status("Income Tax", "net", 100, TaxFigures{}, sole, 1000).label, "Check rate");
    ex("INSERT INTO taxes(name, calc, rate) VALUES('Presumptive Tax', 'sales', 1.5)");
    EXPECT_EQ(tax_status("Income Tax", "net", 100, TaxFigures{}, sole, 1000).label, "Replaced");
}

}  // namespace
}  // namespace duvarin
