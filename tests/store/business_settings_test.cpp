/*
 * Checks the shop's settings as one record: rates are validated, the whole set is saved, and
 * changes to money settings are audited. Values sit in an array in the order of
 * BUSINESS_SETTING_KEYS, so the tests write by index and read by key. A save with a bad rate
 * throws and must leave the stored settings untouched.
 */
#include "core/store/business_settings.h"

#include <gtest/gtest.h>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

TEST(RateRefusal, TakesNumbersFromZeroUpToButNotIncludingOne) {
    struct Case {
        const char* name;
        const char* typed;
        bool ok;
    };
    const Case cases[] = {
        {"usual VAT", "0.18", true},   {"zero", "0", true},
        {"exponent", "1e-1", true},    {"just under one", "0.999", true},
        {"percent as a whole", "18", false}, {"one", "1", false},
        {"negative", "-0.1", false},   {"blank", "", false},
        {"letters", "abc", false},     {"percent sign", "18%", false},
        {"nan", "nan", false},         {"inf", "inf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto why = rate_refusal("VAT rate", c.typed);
        // rate_refusal returns nothing for a good rate and the sentence to show for a bad one, so
        // an empty result means accepted.
        EXPECT_EQ(!why, c.ok);
        if (why)
            EXPECT_EQ(*why,
                      "VAT rate must be a number from 0 up to (not including) 1, e.g. 0.18 for 18%.");
    }
}

// Gives each field a value made from its own key, such as "vcompany_name", so a value stored under
// the wrong key would show. Indexes 9 to 11 hold the three rates and need real numbers, or the
// save would be refused.
BusinessSettings filled() {
    BusinessSettings s;
    for (std::size_t i = 0; i < s.values.size(); ++i)
        s.values[i] = std::string("v") + BUSINESS_SETTING_KEYS[i];
    s.values[9] = " 0.16 ";
    s.values[10] = "0.05";
    s.values[11] = "0.1";
    return s;
}

TEST_F(StoreTest, SavesEveryFieldAndReadsThemBackInOneCall) {
    BusinessSettings s = filled();
    s.values[2] = "";  // an emptied field is stored empty
    save_business_settings(s);
    BusinessSettings back = load_business_settings();
    EXPECT_EQ(back["company_name"], "vcompany_name");
    EXPECT_EQ(back["company_tin"], "");
    EXPECT_EQ(back["vat_rate"], "0.16");  // blanks around a rate removed
    EXPECT_EQ(back["receipt_footer"], "vreceipt_footer");
    // The emptied field exists as an empty string, which differs from a setting that was never
    // stored.
    EXPECT_EQ(get_setting("company_tin"), std::optional<std::string>(""));
}

// The currency and the rates are money: a change of one is audited by who saved, a save
// that leaves them as they were, or changes only other fields, is not.
TEST_F(StoreTest, AChangeOfCurrencyOrARateIsAudited) {
    auto entries = [] {
        std::vector<std::string> out;
        for (const Row& r : q("SELECT username, action, details FROM audit_log ORDER BY id"))
            out.push_back(r.text("username") + " | " + r.text("action") + " | " + r.text("details"));
        return out;
    };
    BusinessSettings s = load_business_settings();
    s.values[0] = "Kampala Corner Shop";
    s.values[13] = "Karibu tena!";
    save_business_settings(s, "grace");
    // Only the name and the footer have changed so far, and neither is audited.
    EXPECT_TRUE(entries().empty());
    s.values[8] = "KES";
    s.values[9] = " 0.16 ";
    save_business_settings(s, "grace");
    // The typed " 0.16 " still has its blanks while the store holds "0.16"; the two must count as
    // equal, or this save would add a third entry.
    save_business_settings(s, "grace");  // the same again
    EXPECT_EQ(entries(), (std::vector<std::string>{"grace | Setting changed | currency: UGX -> KES",
                                                   "grace | Setting changed | vat_rate: 0.18 -> 0.16"}));
}

TEST_F(StoreTest, ARefusedRateNamesItsFieldAndStoresNothing) {
    struct Case {
        std::size_t index;
        const char* typed;
        const char* sentence;
    };
    const Case cases[] = {
        {9, "18", "VAT rate must be a number from 0 up to (not including) 1, e.g. 0.18 for 18%."},
        {10, "5",
         "NSSF employee rate must be a number from 0 up to (not including) 1, e.g. 0.18 for "
         "18%."},
        {11, "x",
         "NSSF employer rate must be a number from 0 up to (not including) 1, e.g. 0.18 for "
         "18%."},
    };
    BusinessSettings before = load_business_settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The other fields differ from the stored ones too, so the comparison below also catches a
        // save that wrote some of them before reaching the bad rate.
        BusinessSettings s = filled();
        s.values[c.index] = c.typed;
        try {
            save_business_settings(s);
            ADD_FAILURE() << "saved";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
        EXPECT_EQ(load_business_settings().values, before.values);
    }
}

}  // namespace
}  // namespace duvarin
