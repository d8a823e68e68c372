/*
 * Checks expenses from the typed form to the stored row, the list view and the export. Text goes
 * in through add_expense, which reads the amount, adds VAT when the box is ticked and fills an
 * empty date or category. The tests read the result back with SQL, load_expenses_view or
 * expense_export_rows. Refused input must raise a UserError with the exact sentence and leave the
 * table as it was. The VAT rate lives in the settings table, so a test that depends on a certain
 * rate sets it before adding.
 */
#include "core/inventory/expenses.h"

#include <gtest/gtest.h>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/settings.h"
#include "tests/support/shop.h"
#include "tests/support/table_snapshot.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

TableSnapshot expenses_snapshot() {
    return snapshot_tables({"expenses"});
}

// The clock is fixed because an expense without a date takes today's, which the tests expect to be
// 2026-06-30.
class ExpensesTest : public StoreTest {
  protected:
    clock::FixedClock at_{"2026-06-30T10:00:00"};
};

// VAT is added on top of the typed amount, which becomes the subtotal: 100000 at 0.18 gives 18000
// and a total of 118000. The VAT is rounded to two decimals: 333.33 * 0.18 = 59.9994 is stored as
// 60.0, so the total is 393.33.
TEST_F(ExpensesTest, InputVatByTheBoxAndTheRate) {
    const struct {
        const char* name;
        const char* rate;  // nullptr: no vat_rate row
        const char* amount;
        bool ticked;
        double subtotal, vat, total;
    } cases[] = {
        {"ticked at 0.18", "0.18", "100000", true, 100000, 18000, 118000},
        {"unticked", "0.18", "100000", false, 100000, 0, 100000},
        {"custom rate", "0.16", "100000", true, 100000, 16000, 116000},
        {"rate not set", nullptr, "100000", true, 100000, 18000, 118000},
        {"thousands comma", "0.18", "1,200", false, 1200, 0, 1200},
        {"VAT to two decimals", "0.18", "333.33", true, 333.33, 60.0, 393.33},
        {"blanks around", "0.18", "  2,500.5 ", false, 2500.5, 0, 2500.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so the rate is set or deleted on every pass; otherwise the
        // previous case's rate would still apply. With no row the rate falls back to 0.18.
        if (c.rate)
            set_setting("vat_rate", std::string(c.rate));
        else
            ex("DELETE FROM settings WHERE key='vat_rate'");
        std::int64_t id = add_expense({.amount = c.amount, .includes_vat = c.ticked});
        auto row = q1("SELECT * FROM expenses WHERE id=?", {id});
        ASSERT_TRUE(row);
        EXPECT_DOUBLE_EQ(row->real("subtotal"), c.subtotal);
        EXPECT_DOUBLE_EQ(row->real("vat"), c.vat);
        EXPECT_DOUBLE_EQ(row->real("total"), c.total);
    }
}

TEST_F(ExpensesTest, StoresTheFormTrimmedWithTodayAndTheFirstCategoryWhenEmpty) {
    add_expense({.date = " 2026-06-01 ", .category = "Transport", .vendor = "  Boda Co ",
                 .amount = "15000", .description = " fuel "});
    // Only the amount is given, so the date must come from the clock and the category from the
    // head of the list.
    add_expense({.amount = "5000"});
    auto rows = q("SELECT * FROM expenses ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text("expense_date"), "2026-06-01");
    EXPECT_EQ(rows[0].text("category"), "Transport");
    EXPECT_EQ(rows[0].text("vendor"), "Boda Co");
    EXPECT_EQ(rows[0].text("description"), "fuel");
    EXPECT_EQ(rows[1].text("expense_date"), "2026-06-30");
    EXPECT_EQ(rows[1].text("category"), "Rent");
}

TEST_F(ExpensesTest, RefusesWithASentenceAndStoresNothing) {
    // One stored row gives the snapshots something to hold, so a refusal that changed or deleted
    // rows would show as well as one that added them.
    add_expense({.amount = "700"});
    const struct {
        const char* amount;
        const char* date;
        const char* sentence;
    } cases[] = {
        {"", "", "Enter an amount."},
        {"   ", "", "Enter an amount."},
        {"0", "", "Enter an amount."},
        {"-500", "", "Enter an amount."},
        {"five thousand", "", "Enter an amount."},
        {"nan", "", "Enter an amount."},
        {"inf", "", "Enter an amount."},
        {"1.200,50", "", "Enter an amount."},
        {"5000", "31/12/2026", "Date must be a date like 2026-12-31."},
        {"5000", "2026-02-30", "Date must be a date like 2026-12-31."},
        {"5000", "2026-6-1", "Date must be a date like 2026-12-31."},
        {"5000", "yesterday", "Date must be a date like 2026-12-31."},
    };
    // The amounts "nan" and "inf" are refused although a number parser may accept them. A date
    // needs two-digit months and days and must exist in the calendar, so 2026-02-30 fails as well
    // as 2026-6-1.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " / " + c.date);
        const TableSnapshot before = expenses_snapshot();
        try {
            add_expense({.date = c.date, .amount = c.amount, .includes_vat = true});
            // Reached only when no exception came, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "stored; expected: " << c.sentence;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
        EXPECT_EQ(expenses_snapshot(), before);
    }
}

TEST_F(ExpensesTest, ViewListsNewestFirstWithTheTotalAndDeleteRemovesOne) {
    set_setting("vat_rate", std::string("0.18"));
    std::int64_t rent = add_expense({.date = "2026-06-01", .category = "Rent",
                                     .vendor = "Landlord", .amount = "500,000"});
    add_expense({.date = "2026-06-02", .category = "Utilities", .amount = "100000",
                 .includes_vat = true});
    ExpensesView v = load_expenses_view();
    EXPECT_EQ(v.today, "2026-06-30");
    EXPECT_EQ(v.categories.front(), "Rent");
    EXPECT_EQ(v.categories.size(), EXPENSE_CATEGORIES.size());
    ASSERT_EQ(v.expenses.size(), 2u);
    EXPECT_EQ(v.expenses[0].category, "Utilities");
    EXPECT_EQ(v.expenses[1].vendor, "Landlord");
    // 500000 without VAT plus 100000 + 18000 with it. The total counts VAT, so deleting the rent
    // leaves 118000.
    EXPECT_DOUBLE_EQ(v.total, 618000);
    EXPECT_EQ(v.currency, "UGX");

    delete_expense(rent);
    v = load_expenses_view();
    ASSERT_EQ(v.expenses.size(), 1u);
    EXPECT_DOUBLE_EQ(v.total, 118000);
}

TEST_F(ExpensesTest, ExportRowsCarryPlainAmountsNewestFirst) {
    add_expense({.date = "2026-06-01", .category = "Rent", .amount = "1,250,000"});
    add_expense({.date = "2026-06-02", .category = "Transport", .vendor = "Boda Co",
                 .amount = "1000.5", .includes_vat = true, .description = "fuel, return"});
    // An older row written without vendor or description.
    ex("INSERT INTO expenses(expense_date, category, subtotal, vat, total) "
       "VALUES('2026-05-01','Other',10,0,10)");
    auto rows = expense_export_rows();
    ASSERT_EQ(rows.size(), 3u);
    // The row inserted last comes first although its date is the oldest, so newest means latest
    // added. The vendor and description it never got come out as empty text.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"2026-05-01", "Other", "", "", "10", "0", "10"}));
    // 1000.5 * 0.18 = 180.09. Amounts carry no thousands commas and whole ones no decimals, and
    // the comma in the description is passed on as it is.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2026-06-02", "Transport", "Boda Co",
                                                 "fuel, return", "1000.5", "180.09", "1180.59"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"2026-06-01", "Rent", "", "", "1250000", "0",
                                                 "1250000"}));
}

}  // namespace
}  // namespace duvarin
