/*
 * These tests load country presets into a fresh store and read back the three tables a load
 * touches: settings, taxes and audit_log. The stored tax list and the preset's own seeds are
 * turned into rows of the same shape, so one comparison covers content and order. The store starts
 * with the Uganda list already seeded, which is why a country is loaded on top of existing rows.
 * The later tests cover keeping the existing taxes, an unknown name, and a database error in the
 * middle of a load.
 */
#include "core/tax/country_presets.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"
#include "core/tax/tax_catalogue.h"

namespace duvarin {
namespace {

using testing::StoreTest;

// The tax list as (name, calc, rate, amount, period, notes) rows, in order.
std::vector<std::vector<Value>> tax_list() {
    std::vector<std::vector<Value>> out;
    // Ordering by id makes insertion order part of every comparison, so a preset written in a
    // different order fails even when its rows are the same.
    for (const Row& r : q("SELECT name, calc, rate, amount, period, notes FROM taxes ORDER BY id"))
        out.push_back(r.values());
    return out;
}

// Builds what tax_list() should return after a load. The fields must stay in the order of that
// SELECT. A seed contributes no amount here, so 0.0 stands in its place and a preset that stored
// anything else would not match.
std::vector<std::vector<Value>> rows_of(const CountryPreset& p) {
    std::vector<std::vector<Value>> out;
    for (const TaxSeed& t : p.taxes)
        out.push_back({t.name, t.calc, t.rate, 0.0, t.period, t.notes});
    return out;
}

TEST_F(StoreTest, EveryPresetWritesItsSettingsAndReplacesTheList) {
    struct Case {
        const char* country;
        const char* currency;  // as stored afterwards
        const char* authority;
        const char *vat, *employee, *employer;
        std::size_t taxes;
        const char* audit;
    };
    // The rates are compared as stored text, so "0.1" and "0.10" would differ. They are fractions,
    // while the rates in the taxes table are percentages: Nigeria has "0.075" here and 7.5 in its
    // VAT row.
    const Case cases[] = {
        {"Uganda", "UGX", "URA", "0.18", "0.05", "0.1", 14, "Uganda (UGX, URA)"},
        {"Kenya", "KES", "KRA", "0.16", "0.06", "0.06", 6, "Kenya (KES, KRA)"},
        {"Tanzania", "TZS", "TRA", "0.18", "0.1", "0.1", 5, "Tanzania (TZS, TRA)"},
        {"Rwanda", "RWF", "RRA", "0.18", "0.06", "0.08", 5, "Rwanda (RWF, RRA)"},
        {"Nigeria", "NGN", "FIRS", "0.075", "0.08", "0.1", 4, "Nigeria (NGN, FIRS)"},
        {"South Africa", "ZAR", "SARS", "0.15", "0.01", "0.01", 4, "South Africa (ZAR, SARS)"},
        {"United States", "USD", "IRS / State", "0.0", "0.0765", "0.0765", 4,
         "United States (USD, IRS / State)"},
        {"United Kingdom", "GBP", "HMRC", "0.2", "0.08", "0.138", 4, "United Kingdom (GBP, HMRC)"},
        {"Other / Custom", "GBP", "", "0.0", "0.0", "0.0", 3, "Other / Custom (-, custom)"},
    };
    ASSERT_EQ(std::size(cases), COUNTRY_PRESETS.size());
    // All the cases share one store, so each preset is loaded over the one before. The order
    // matters at the end: Other / Custom expects GBP because United Kingdom was loaded just before
    // it.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.country);
        EXPECT_STREQ(COUNTRY_PRESETS[i].country, c.country);  // the order of the choices
        // An extra row before each load shows that the list is replaced: if it survived, the count
        // would be one too high.
        add_tax("My own tax");
        apply_country_preset(c.country);
        EXPECT_EQ(get_setting("country"), c.country);
        EXPECT_EQ(get_setting("currency"), c.currency);
        EXPECT_EQ(get_setting("tax_authority"), c.authority);
        EXPECT_EQ(get_setting("vat_rate"), c.vat);
        EXPECT_EQ(get_setting("nssf_employee_rate"), c.employee);
        EXPECT_EQ(get_setting("nssf_employer_rate"), c.employer);
        auto list = tax_list();
        EXPECT_EQ(list.size(), c.taxes);
        EXPECT_EQ(list, rows_of(*find_country_preset(c.country)));
        // add_tax writes an audit row of its own, so the newest row is the one that belongs to the
        // preset. No user is passed, and the name is then recorded as "-".
        Row audit = *q1("SELECT * FROM audit_log ORDER BY id DESC LIMIT 1");
        EXPECT_EQ(audit.text("username"), "-");
        EXPECT_EQ(audit.text("action"), "Country preset");
        EXPECT_EQ(audit.text("details"), c.audit);
    }
    // The custom preset kept the currency and left no authority to name.
    EXPECT_EQ(tax_authority(), "your tax authority");
}

TEST_F(StoreTest, TheUgandaPresetIsTheDefaultList) {
    const CountryPreset* ug = find_country_preset("Uganda");
    ASSERT_NE(ug, nullptr);
    // Comparing the data pointers checks that the preset refers to the very same array, so the two
    // lists cannot drift apart as two equal copies could.
    EXPECT_EQ(ug->taxes.data(), DEFAULT_TAXES_UG.data());
    // The lookup is case-sensitive and answers an unknown name with null.
    EXPECT_EQ(find_country_preset("uganda"), nullptr);
}

TEST_F(StoreTest, PresetListsHoldTheirCountrysTaxes) {
    apply_country_preset("United States");
    EXPECT_FALSE(q1("SELECT 1 FROM taxes WHERE calc = 'vat_net'"));
    apply_country_preset("Kenya");
    EXPECT_EQ(q1("SELECT notes FROM taxes WHERE name = 'PAYE (employees)'")->text("notes"),
              "Withheld from staff salaries using KRA's graduated bands \u2014 compute on iTax "
              "and enter the amount here.");
    apply_country_preset("Nigeria");
    EXPECT_EQ(q1("SELECT rate FROM taxes WHERE name = 'VAT'")->real("rate"), 7.5);
}

TEST_F(StoreTest, LoadingAPresetTwiceGivesTheSameList) {
    apply_country_preset("Rwanda");
    auto once = tax_list();
    apply_country_preset("Rwanda");
    EXPECT_EQ(tax_list(), once);
}

// The second argument keeps the rows already there. The 14 seeded taxes hold indexes 0 to 13 and
// Kenya's six follow from 14. Names are not merged, so two VAT rows exist afterwards, the second
// at Kenya's 16 per cent.
TEST_F(StoreTest, KeepingCustomTaxesAddsThePresetAfterThem) {
    apply_country_preset("Kenya", true);
    auto list = tax_list();
    ASSERT_EQ(list.size(), 14u + 6u);
    EXPECT_EQ(list[0][0].text(), "VAT");  // the Uganda VAT stays first
    EXPECT_EQ(list[14][0].text(), "VAT");
    EXPECT_EQ(list[14][2].real(), 16);
}

TEST_F(StoreTest, AnUnknownCountryIsRefusedBeforeAnythingIsWritten) {
    // Taken before the call, as the seeded list is what must still be there after the refusal.
    auto taxes = tax_list();
    try {
        apply_country_preset("Narnia");
        FAIL() << "accepted";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Unknown country preset: Narnia");
    }
    EXPECT_EQ(tax_list(), taxes);
    EXPECT_FALSE(get_setting("country"));
    EXPECT_FALSE(q1("SELECT 1 FROM audit_log"));
}

// The trigger aborts the insert of one Kenyan tax, after the load has started. The old list, the
// settings and the audit log must all be as before, which requires the whole load to be one
// transaction. UGX and 0.18 are the values a new store starts with, whereas country has no value
// until a preset is loaded.
TEST_F(StoreTest, APresetFailingHalfWayChangesNothing) {
    auto taxes = tax_list();
    ex("CREATE TRIGGER no_permit BEFORE INSERT ON taxes WHEN NEW.name = 'Business Permit' "
       "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    EXPECT_THROW(apply_country_preset("Kenya"), DbError);
    EXPECT_EQ(tax_list(), taxes);
    EXPECT_FALSE(get_setting("country"));
    EXPECT_EQ(get_setting("currency"), "UGX");
    EXPECT_EQ(get_setting("vat_rate"), "0.18");
    EXPECT_FALSE(q1("SELECT 1 FROM audit_log"));
}

}  // namespace
}  // namespace duvarin
