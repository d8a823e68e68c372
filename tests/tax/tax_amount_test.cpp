/*
 * These tests check how a tax's calculation code, rate and amount become the sum owed, and that
 * the table of codes agrees with its lookups. compute_tax picks a base by code from a set of
 * period figures, or uses the typed amount. When no figures are passed it works them out from the
 * database, so that case needs a store.
 */
#include "core/tax/tax_amount.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "tests/support/temp_store.h"
#include "core/tax/country_presets.h"
#include "core/tax/tax_lists.h"

namespace duvarin {
namespace {

using testing::StoreTest;

TEST(ComputeTax, EveryCalculationCode) {
    // The bases all differ, so a code that read the wrong one would give a visibly different
    // result.
    TaxFigures f;
    f.sales = 1000;
    f.gross = 600;
    f.net = -200;  // a loss
    f.expenses = 300;
    f.payroll = 5000;
    f.paye = 700;
    f.nssf = 900;
    f.output_vat = 180;
    f.input_vat = 250;  // more paid than charged
    struct Case {
        const char* calc;
        double rate, amount, owed;
    };
    // Rates are percentages: 10 on sales of 1,000 owes 100. "custom" applies the rate to the typed
    // amount, while "fixed" and "manual" return that amount rounded and ignore the rate. "vat_net"
    // is output less input, 180 - 250 = -70. An unknown or empty code owes 0 without raising an
    // error.
    const Case cases[] = {
        {"sales", 10, 1234, 100},   {"sales", 1.5, 0, 15},      {"gross", 10, 1234, 60},
        {"net", 30, 1234, -60},  // not clamped at zero
        {"expenses", 10, 1234, 30}, {"payroll", 10, 1234, 500}, {"custom", 10, 1234, 123.4},
        {"custom", 50, 0.25, 0.12},  // 0.125 exactly: half to even
        {"fixed", 10, 1234, 1234},  {"fixed", 0, 2.675, 2.67},  {"manual", 10, 1234, 1234},
        {"vat_net", 10, 1234, -70},  // rate unused; a VAT credit stays negative
        {"paye", 10, 1234, 700},    {"nssf", 10, 1234, 900},    {"bogus", 10, 1234, 0},
        {"", 10, 1234, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.calc) + " " + std::to_string(c.rate));
        EXPECT_EQ(compute_tax(c.calc, c.rate, c.amount, f), c.owed);
    }
}

TEST_F(StoreTest, ComputeTaxWithoutFiguresUsesAllTime) {
    ex("INSERT INTO sales(sale_date, total) VALUES('2020-01-01', 1000), ('2026-01-01', 3000)");
    // Both sales count although they are six years apart: 10% of 4,000 is 400.
    EXPECT_EQ(compute_tax("sales", 10, 0), 400);
}

TEST(TaxCalcs, LabelsAndCodesMapBothWays) {
    // One map is looked up by code and the other by label. A repeated code or label would collapse
    // into one entry and make the sizes differ.
    EXPECT_EQ(TAX_CALC_LABELS.size(), TAX_CALCS.size());
    EXPECT_EQ(TAX_CALC_CODES.size(), TAX_CALCS.size());
    EXPECT_EQ(TAX_CALC_LABELS.at("vat_net"), "VAT: output \xE2\x88\x92 input (auto)");  // U+2212
    EXPECT_EQ(TAX_CALC_CODES.at("Manual amount (I enter it)"), "manual");
    EXPECT_STREQ(TAX_CALCS.front().label, "% of Sales (turnover)");
}

TEST(TaxCalcs, EveryCodeReadsBackAndEverySeedIsKnown) {
    // Adding a calculation means keeping both directions in step: the code must parse to its
    // value, and the value must give back the same code.
    for (const TaxCalc& c : TAX_CALCS) {
        EXPECT_EQ(parse_tax_calc(c.code), c.calc) << c.code;
        EXPECT_STREQ(code_of(c.calc), c.code);
    }
    EXPECT_FALSE(parse_tax_calc("Sales"));  // stored codes are exact
    EXPECT_FALSE(parse_tax_calc(""));
    // A starter tax whose code the table does not know would silently owe 0.
    for (const TaxSeed& t : DEFAULT_TAXES_UG) EXPECT_TRUE(parse_tax_calc(t.calc)) << t.name;
    // Every country is checked too, since a preset may use a code that the default list does not.
    for (const CountryPreset& p : COUNTRY_PRESETS)
        for (const TaxSeed& t : p.taxes) EXPECT_TRUE(parse_tax_calc(t.calc)) << p.country << ": " << t.name;
}

}  // namespace
}  // namespace duvarin
