/*
 * Exercises the commission bands: filling the table, suggesting a commission for an amount,
 * reading the commission box and editing bands. Suggestions are looked up in float_comm_bands by
 * provider, kind and amount, and a blank box falls back on that same lookup. An empty table is
 * filled with the built-in bands when a suggestion is asked for, so tests that skip seeding still
 * get figures. Rows are told apart by id, which also settles which of two overlapping bands wins.
 */
#include "core/agency/commission_bands.h"

#include "tests/agency/float_fixture.h"

namespace duvarin {
namespace {

using testing::FloatTest;

// Leaves the id out on purpose, so that two seedings with the same bands but new ids compare
// equal.
std::string bands_text() {
    std::string out;
    for (const Row& r : q("SELECT provider, kind, min_amt, max_amt, commission, pct "
                          "FROM float_comm_bands ORDER BY id"))
        for (const Value& v : r.values()) out += v.text() + "|";
    return out;
}

TEST_F(FloatTest, SeedingWritesTheBuiltInTablesOnce) {
    // The return value is the number of rows written: 54 into the empty table, then 0 because it
    // is already filled.
    EXPECT_EQ(seed_commission_bands(), 54);
    EXPECT_EQ(seed_commission_bands(), 0);
    EXPECT_EQ(testing::count("float_comm_bands"), 54);
    auto first = q1("SELECT * FROM float_comm_bands ORDER BY id LIMIT 1");
    EXPECT_EQ(first->text("provider"), "MTN");
    EXPECT_EQ(first->text("kind"), "deposit");
    EXPECT_EQ(first->real("commission"), 0);
    EXPECT_EQ(first->real("pct"), 5);
    // One built-in band works by percentage, the 5 % one read above; the others hold a flat
    // commission.
    EXPECT_EQ(testing::count("float_comm_bands WHERE pct <> 0"), 1);

    std::string before = bands_text();
    std::int64_t old_max = q1("SELECT MAX(id) AS m FROM float_comm_bands")->integer("m");
    // Forcing a reseed replaces the rows instead of adding to them, so a second run leaves 54
    // bands and not 108.
    EXPECT_EQ(seed_commission_bands(true, boss_), 54);
    EXPECT_EQ(seed_commission_bands(true, boss_), 54);
    EXPECT_EQ(bands_text(), before);
    // The lowest id now lies above the old highest one, which proves that no earlier row survived
    // the reseed.
    EXPECT_GT(q1("SELECT MIN(id) AS m FROM float_comm_bands")->integer("m"), old_max);
}

// Both ends of a band belong to it: an Airtel withdrawal of 60000 earns 575 and 60001 already
// earns 700. Outside the bands, for other movement types and for providers without bands the
// answer is nullopt, which is not the same as a commission of 0.
TEST_F(FloatTest, SuggestionFollowsTheBandOfTheAmount) {
    struct Case {
        const char* provider;
        const char* type;
        double amount;
        std::optional<double> suggested;
    } cases[] = {
        {"MTN", "Customer deposit (cash in)", 2000, 100},  // 5 % of the amount
        {"MTN", "Customer deposit (cash in)", 530, 26},    // 26.5: half to even
        {"MTN", "Customer deposit (cash in)", 550, 28},    // 27.5: half to even
        {"MTN", "Customer deposit (cash in)", 2501, 125},
        {"MTN", "Customer withdrawal (cash out)", 2500, 100},
        {"MTN", "Customer deposit (cash in)", 7000000, 9000},
        {"MTN", "Customer deposit (cash in)", 7000001, std::nullopt},
        {"MTN", "Customer deposit (cash in)", 2500.5, std::nullopt},  // between bands
        {"MTN", "Customer deposit (cash in)", 499, std::nullopt},
        {"Airtel", "Customer withdrawal (cash out)", 60000, 575},
        {"Airtel", "Customer withdrawal (cash out)", 60001, 700},
        {"Airtel", "Customer deposit (cash in)", 5000001, std::nullopt},
        {"MTN", "Buy float (top-up)", 20000, std::nullopt},
        {"MTN", "Commission received", 20000, std::nullopt},
        {"Bank / other", "Customer deposit (cash in)", 20000, std::nullopt},
        {"", "Customer deposit (cash in)", 20000, std::nullopt},
        {"MTN", "Customer deposit (cash in)", 0, std::nullopt},
    };
    // Nothing was seeded in this test, so the first suggestion has to fill the table itself.
    for (const auto& c : cases)
        EXPECT_EQ(suggest_commission(c.provider, c.type, c.amount), c.suggested)
            << c.provider << " " << c.type << " " << c.amount;
}

// A blank box takes the suggestion, or 0 where there is none. A percentage is worked out on the
// amount and rounded to a whole number, so 0.5% of 500 is 2.5 and becomes 2. A plain number is
// kept as typed, which is why 99.5 is not rounded.
TEST_F(FloatTest, CommissionBoxReadsBlankPercentOrNumber) {
    const char* deposit = "Customer deposit (cash in)";
    struct Case {
        const char* text;
        double amount;
        const char* provider;
        double commission;
    } cases[] = {
        {"", 2000, "MTN", 100},         {"  ", 60000, "Airtel", 285}, {"", 7000001, "MTN", 0},
        {"", 20000, "Bank / other", 0}, {"2%", 125000, "MTN", 2500},  {" 2.5 % ", 1000, "MTN", 25},
        {"0.5%", 500, "MTN", 2},  // 2.5: half to even
        {"350", 20000, "MTN", 350},     {" 99.5 ", 20000, "", 99.5},
        {"1,000", 20000, "MTN", 1000},  {"0", 20000, "MTN", 0},       {"1,000%", 10, "", 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_commission(c.text, c.amount, c.provider, deposit), c.commission) << c.text;

    // Text that is not a finite number is refused before its sign is looked at: "-inf%" gets this
    // sentence, while "-2%" gets the one about being below 0. A misplaced comma, as in "1,00",
    // also counts as not a number.
    const std::string numbers =
        "Enter numbers for amount / commission (commission also accepts e.g. 2%).";
    const std::string below = "The commission cannot be below 0.";
    const std::pair<const char*, std::string> refused[] = {
        {"abc", numbers}, {"%", numbers},   {"2%%", numbers}, {"x%", numbers},
        {"1,00", numbers}, {"nan", numbers}, {"inf", numbers}, {"-inf%", numbers},
        {"-500", below},  {"-2%", below},
    };
    for (const auto& [text, sentence] : refused) {
        try {
            parse_commission(text, 1000, "MTN", deposit);
            ADD_FAILURE() << text;
        } catch (const UserError& e) {
            EXPECT_EQ(e.what(), sentence) << text;
        }
    }
}

TEST_F(FloatTest, UserBandsComeAfterBuiltInOnesAndAnEmptyTableReseeds) {
    // Seeded first so that the built-in bands have lower ids than the ones added below.
    seed_commission_bands();
    // Overlaps a built-in band on purpose: 100000 fits both, and the older band's 650 wins over
    // 999.
    std::int64_t mine = add_commission_band("MTN", "withdrawal", 60001, "125000", "999", boss_);
    EXPECT_EQ(suggest_commission("MTN", "Customer withdrawal (cash out)", 100000), 650);
    // The percent sign sends the figure to pct instead of commission, so 20000 earns 1 % of
    // itself, 200.
    std::int64_t pct = add_commission_band("Bank / other", "deposit", "0", "1000000", " 1% ", boss_);
    EXPECT_EQ(suggest_commission("Bank / other", "Customer deposit (cash in)", 20000), 200);

    // Thirteen built-in bands plus the added one, ordered by first amount and then by id.
    auto listed = list_commission_bands("MTN", "withdrawal");
    ASSERT_EQ(listed.size(), 14u);
    EXPECT_EQ(listed[6].commission, 650);  // same first amount: the older band first
    EXPECT_EQ(listed[7].id, mine);
    EXPECT_EQ(list_commission_bands("Bank / other", "deposit")[0].pct, 1);

    // The result tells whether a band was there to delete, so repeating the call is harmless and
    // returns false.
    EXPECT_TRUE(delete_commission_band(pct, boss_));
    EXPECT_FALSE(delete_commission_band(pct, boss_));
    // Emptying the table behind the functions' back brings the built-in bands back at the next
    // suggestion, but not the user's own: the count is 54 again.
    ex("DELETE FROM float_comm_bands");
    EXPECT_EQ(suggest_commission("MTN", "Customer deposit (cash in)", 2501), 125);
    EXPECT_EQ(testing::count("float_comm_bands"), 54);
}

TEST_F(FloatTest, AddingABandNeedsNumbers) {
    struct Case {
        const char* kind;
        Value from, to;
        const char* commission;
        const char* sentence;
    } cases[] = {
        {"deposit", "", 1000, "10", "Check the numbers."},
        {"deposit", 500, "lots", "10", "Check the numbers."},
        {"deposit", 500, 1000, "ten", "Check the numbers."},
        {"deposit", 500, 1000, "x%", "Check the numbers."},
        {"deposit", 500, 1000, "-10", "Check the numbers."},
        {"deposit", 500, 1000, "nan", "Check the numbers."},
        {"deposit", 500, 1000, "inf%", "Check the numbers."},
        {"deposit", -1, 1000, "10", "Check the numbers."},
        {"fee", 500, 1000, "10", "Pick deposit or withdrawal."},
    };
    // Blank limits are refused although a blank commission is accepted further down. The "fee"
    // case has good numbers, so its sentence can come from the kind alone.
    for (const auto& c : cases) {
        try {
            add_commission_band("MTN", c.kind, c.from, c.to, c.commission, boss_);
            ADD_FAILURE() << c.commission;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
    }
    // No refused call left a row behind, nor did one trigger the seeding.
    EXPECT_EQ(testing::count("float_comm_bands"), 0);
    add_commission_band("MTN", "deposit", 500, 1000, "", boss_);  // blank commission is 0
    EXPECT_EQ(q1("SELECT commission FROM float_comm_bands")->real("commission"), 0);
    add_commission_band("MTN", "deposit", "1,001", "2,500", "1,200", boss_);  // typed with commas
    // Newest first, so that the row read is the band just added and not the one before it.
    auto band = q1("SELECT * FROM float_comm_bands ORDER BY id DESC");
    EXPECT_EQ(band->real("min_amt"), 1001);
    EXPECT_EQ(band->real("max_amt"), 2500);
    EXPECT_EQ(band->real("commission"), 1200);
}

}  // namespace
}  // namespace duvarin
