/*
 * These tests cover editing the tax list: adding, changing and deleting one tax, and refreshing
 * the list from the built-in defaults. Every successful edit leaves an audit row naming the user.
 * A refused edit raises a UserError with a sentence meant for the user. A refresh matches taxes by
 * name and must not overwrite figures the user has entered.
 */
#include "core/tax/tax_catalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/store/db.h"
#include "core/store/default_taxes.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using testing::StoreTest;

std::int64_t tax_count() {
    return q1("SELECT COUNT(*) AS n FROM taxes")->integer("n");
}

// Passes when fn throws a UserError with exactly this sentence. Any other exception type is not
// caught here and fails the calling test.
void expect_refused(const std::function<void()>& fn, const char* sentence) {
    try {
        fn();
        ADD_FAILURE() << "not refused: " << sentence;
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), sentence);
    }
}

TEST_F(StoreTest, TaxAuthorityFallsBackWhenMissingOrEmpty) {
    EXPECT_EQ(tax_authority(), "your tax authority");
    // An empty value is handled like a missing one, so text built from the name does not end up
    // with a gap.
    set_setting("tax_authority", "");
    EXPECT_EQ(tax_authority(), "your tax authority");
    set_setting("tax_authority", "KRA");
    EXPECT_EQ(tax_authority(), "KRA");
}

TEST_F(StoreTest, AddTaxTrimsTheNameAndFillsTheDefaults) {
    auto id = add_tax("  Fuel Levy \t");
    Row r = *q1("SELECT * FROM taxes WHERE id = ?", {id});
    EXPECT_EQ(r.text("name"), "Fuel Levy");
    EXPECT_EQ(r.text("calc"), "custom");
    EXPECT_EQ(r.real("rate"), 0);
    EXPECT_EQ(r.real("amount"), 0);
    EXPECT_EQ(r.text("period"), "Monthly");
    EXPECT_EQ(r.text("notes"), "");

    id = add_tax("Rates", "fixed", 1.5, 120'000, "Annual", "City rates");
    r = *q1("SELECT * FROM taxes WHERE id = ?", {id});
    EXPECT_EQ(r.text("calc"), "fixed");
    EXPECT_EQ(r.real("rate"), 1.5);
    EXPECT_EQ(r.real("amount"), 120'000);
    EXPECT_EQ(r.text("period"), "Annual");
    EXPECT_EQ(r.text("notes"), "City rates");

    auto before = tax_count();
    // A name made of spaces and tabs is empty after trimming, and the unchanged count shows that
    // the refusal came before the insert.
    expect_refused([] { add_tax(" \t "); }, "Give the tax a name.");
    EXPECT_EQ(tax_count(), before);
}

TEST_F(StoreTest, UpdateTaxWritesOnlyWhatIsGiven) {
    auto id = add_tax("Levy", "custom", 6, 1000, "Monthly", "note");
    // An absent argument leaves its column alone. The first call changes the rate and the second
    // the period and name, so the amount, calc and notes must still be those given to add_tax.
    update_tax(id, 7.5);
    update_tax(id, std::nullopt, std::nullopt, "Quarterly", "  Road Levy ");
    Row r = *q1("SELECT * FROM taxes WHERE id = ?", {id});
    EXPECT_EQ(r.text("name"), "Road Levy");
    EXPECT_EQ(r.real("rate"), 7.5);
    EXPECT_EQ(r.real("amount"), 1000);
    EXPECT_EQ(r.text("period"), "Quarterly");
    EXPECT_EQ(r.text("calc"), "custom");
    EXPECT_EQ(r.text("notes"), "note");

    expect_refused([&] { update_tax(id, std::nullopt, std::nullopt, std::nullopt, " "); },
                   "Give the tax a name.");
    EXPECT_EQ(q1("SELECT name FROM taxes WHERE id = ?", {id})->text("name"), "Road Levy");
    expect_refused([] { update_tax(99'999, 1); }, "Tax not found.");
    // The id is looked up before the name is checked, so a missing tax is reported even when the
    // new name is blank as well.
    expect_refused([] { update_tax(99'999, 1, 1, "Annual", " "); }, "Tax not found.");
}

TEST_F(StoreTest, DeleteTaxIgnoresAMissingId) {
    auto id = add_tax("Levy");
    auto before = tax_count();
    delete_tax(id);
    EXPECT_EQ(tax_count(), before - 1);
    // Deleting an id that is already gone is quietly accepted, so repeating a delete does no harm.
    EXPECT_NO_THROW(delete_tax(id));
    EXPECT_EQ(tax_count(), before - 1);
}

TEST_F(StoreTest, EachChangeOfTheTaxListIsAuditedWithWhoMadeIt) {
    auto id = add_tax(" Market Dues ", "fixed", 0, 20000, "Monthly", "", "grace");
    // The arguments after the id are optional up to the user's name, so the empty ones are spelled
    // out to reach it.
    update_tax(id, std::nullopt, 25000.0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
               "joy");
    delete_tax(id, "grace");
    delete_tax(id, "grace");  // gone already: nothing to record
    std::vector<std::string> seen;
    for (const Row& r : q("SELECT * FROM audit_log ORDER BY id"))
        seen.push_back(r.text("username") + " | " + r.text("action") + " | " + r.text("details"));
    // Each entry describes the tax as it stands after an addition or change, and a deletion
    // records its last state. That is why the deletion shows 25,000 and not the original 20,000.
    // The currency in the text is the store's own, UGX here.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "grace | Tax added | Market Dues (fixed, rate 0, amount UGX 20,000)",
                        "joy | Tax changed | Market Dues (fixed, rate 0, amount UGX 25,000)",
                        "grace | Tax deleted | Market Dues (fixed, rate 0, amount UGX 25,000)"}));
}

TEST_F(StoreTest, RefreshingTheDefaultsAddsWhatIsMissingAndOnlyRewritesNotes) {
    // The pair is the number of taxes added, then the number of existing ones whose notes were
    // rewritten. A new store already has all 14.
    EXPECT_EQ(apply_default_taxes(), std::make_pair(0, 14));  // the seeded list

    apply_country_preset("Kenya");
    // Two of Kenya's six names are also in the default list, so 12 are added and two get new
    // notes: 6 + 12 = 18 rows.
    EXPECT_EQ(apply_default_taxes(), std::make_pair(12, 2));
    EXPECT_EQ(tax_count(), 18);
    Row vat = *q1("SELECT * FROM taxes WHERE name = 'VAT'");
    EXPECT_EQ(vat.real("rate"), 16);  // the user's figures stay
    EXPECT_EQ(vat.text("notes"), DEFAULT_TAXES_UG[0].notes);
    EXPECT_EQ(q1("SELECT notes FROM taxes WHERE name = 'Income / Corporation Tax'")->text("notes"),
              DEFAULT_TAXES_UG[3].notes);
}

TEST_F(StoreTest, RefreshingMatchesNamesIgnoringCase) {
    ex("DELETE FROM taxes");
    auto first = add_tax("vat", "manual", 5, 700, "Annual", "mine");
    add_tax("Vat", "manual", 9, 0, "Annual", "second");
    // "vat" counts as the default VAT, so 13 are added and one is updated. When several rows
    // match, the earlier one gets the notes and the later duplicate is left alone.
    EXPECT_EQ(apply_default_taxes(), std::make_pair(13, 1));
    Row r = *q1("SELECT * FROM taxes WHERE id = ?", {first});
    EXPECT_EQ(r.text("name"), "vat");
    EXPECT_EQ(r.text("calc"), "manual");
    EXPECT_EQ(r.real("rate"), 5);
    EXPECT_EQ(r.real("amount"), 700);
    EXPECT_EQ(r.text("notes"), DEFAULT_TAXES_UG[0].notes);
    // SQLite compares text with = by exact case unless told otherwise, so this finds the second
    // row and not "vat".
    EXPECT_EQ(q1("SELECT notes FROM taxes WHERE name = 'Vat'")->text("notes"), "second");
}

}  // namespace
}  // namespace duvarin
