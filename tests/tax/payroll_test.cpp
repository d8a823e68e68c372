/*
 * These tests pin the payroll arithmetic, from the PAYE bands alone to a full payslip.
 * compute_paye depends on the gross alone, while compute_payslip also reads the two NSSF rates
 * from the settings and therefore needs a store. Amounts are compared exactly, so the rounding to
 * two decimals is part of what is checked.
 */
#include "core/tax/payroll.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "tests/support/temp_store.h"
#include "core/tax/tax_catalogue.h"

namespace duvarin {
namespace {

using testing::StoreTest;

TEST(ComputePaye, BandsJoinAndTheSurchargeStartsAboveTheThreshold) {
    struct Case {
        double gross, paye;
    };
    // The marginal rates that fit these rows are 10% above 235,000, 20% above 335,000, 30% above
    // 410,000 and another 10% above 10,000,000. For 500,000 that gives 10,000 + 15,000 + 27,000 =
    // 52,000. For 12,000,000 it gives 25,000 + 3,477,000 + 200,000 = 3,702,000.
    const Case cases[] = {
        {0, 0},
        {200'000, 0},
        {235'000, 0},  // on a lower bound: the band below
        {235'001, 0.1},
        {300'000, 6'500},
        {335'000, 10'000},
        {400'000, 23'000},
        {410'000, 25'000},
        {500'000, 52'000},
        {1'000'000, 202'000},
        {10'000'000, 2'902'000},
        {12'000'000, 3'702'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gross);
        EXPECT_EQ(compute_paye(c.gross), c.paye);
    }
}

TEST_F(StoreTest, PayslipsAtTheDefaultRates) {
    struct Case {
        double gross, lst, paye, nssf_employee, nssf_employer, net;
    };
    // Net is gross less PAYE, the employee's NSSF and LST. In the third row, 1,200,000 - 262,000 -
    // 60,000 - 10,000 = 868,000. The default NSSF rates are 5% for the employee and 10% for the
    // employer.
    const Case cases[] = {
        {500'000, 0, 52'000, 25'000, 50'000, 423'000},
        {300'000, 5'000, 6'500, 15'000, 30'000, 273'500},
        {1'200'000, 10'000, 262'000, 60'000, 120'000, 868'000},
        {0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gross);
        Payslip p = compute_payslip(c.gross, c.lst);
        EXPECT_EQ(p.gross, c.gross);
        EXPECT_EQ(p.lst, c.lst);
        EXPECT_EQ(p.paye, c.paye);
        EXPECT_EQ(p.nssf_employee, c.nssf_employee);
        EXPECT_EQ(p.nssf_employer, c.nssf_employer);
        EXPECT_EQ(p.net, c.net);
        EXPECT_TRUE(p.problems.empty());
    }
}

TEST_F(StoreTest, PayslipReadsTheCountryRatesAndTheEmployerShareNeverChangesNet) {
    // Kenya sets both NSSF rates to 6%, giving 30,000 each. PAYE stays at 52,000 because the bands
    // do not follow the country.
    apply_country_preset("Kenya");
    Payslip p = compute_payslip(500'000);
    EXPECT_EQ(p.nssf_employee, 30'000);
    EXPECT_EQ(p.nssf_employer, 30'000);
    EXPECT_EQ(p.paye, 52'000);
    EXPECT_EQ(p.net, 418'000);

    set_setting("nssf_employer_rate", "0.5");
    EXPECT_EQ(compute_payslip(500'000).nssf_employer, 250'000);
    EXPECT_EQ(compute_payslip(500'000).net, 418'000);
}

TEST_F(StoreTest, PayslipRoundsExactHalvesToEven) {
    // A rate of one half yields products that binary can hold exactly, so these are true ties:
    // 0.125 goes down to 0.12 and 0.375 goes up to 0.38. Gross and LST are rounded in the same
    // way.
    set_setting("nssf_employee_rate", "0.5");
    EXPECT_EQ(compute_payslip(0.25).nssf_employee, 0.12);  // 0.125 exactly
    EXPECT_EQ(compute_payslip(0.75).nssf_employee, 0.38);  // 0.375 exactly
    EXPECT_EQ(compute_payslip(0.125).gross, 0.12);
    EXPECT_EQ(compute_payslip(0, 0.375).lst, 0.38);
    EXPECT_EQ(compute_payslip(2.675).gross, 2.67);  // just below the half in binary
}

TEST_F(StoreTest, RateTextThatIsNotANumberFallsBackAndSaysWhy) {
    // Each rate falls back on its own: the unreadable one is replaced and reported, and the other
    // is used as stored. The report names both the setting and its text, so a user can find what
    // to correct.
    set_setting("nssf_employee_rate", "6%");
    set_setting("nssf_employer_rate", "0.06");
    Payslip p = compute_payslip(500'000);
    EXPECT_EQ(p.nssf_employee, 25'000);  // the default 5%
    EXPECT_EQ(p.nssf_employer, 30'000);  // the stored rate still counts
    ASSERT_EQ(p.problems.size(), 1u);
    EXPECT_NE(p.problems[0].find("nssf_employee_rate"), std::string::npos);
    EXPECT_NE(p.problems[0].find("6%"), std::string::npos);

    // In LIKE the underscore matches any single character, and the pattern covers both NSSF rate
    // keys.
    ex("DELETE FROM settings WHERE key LIKE 'nssf_%'");  // missing: the defaults, silently
    p = compute_payslip(500'000);
    EXPECT_EQ(p.nssf_employer, 50'000);
    EXPECT_TRUE(p.problems.empty());
}

}  // namespace
}  // namespace duvarin
