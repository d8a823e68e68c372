/*
 * Checks the balance sheet as it is shown: the statement's rows as text, the list of removable
 * entries under it, the wording of the gap, and what removing an entry does. Two helpers flatten
 * the rows to strings, so a whole view can be compared at once and in order. A view is a snapshot
 * taken from the store, so the tests ask for a new one after a removal. The clock is fixed because
 * entry dates appear in the list and in the audit text.
 */
#include "core/reports/balance_sheet_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/store/audit.h"
#include "core/reports/balance_ledgers.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

// Headings and spacer rows have an empty amount and so end in " | ". The leading spaces of an item
// are kept, which makes the indentation part of what is tested.
std::vector<std::string> rows_of(const BalanceSheetView& v) {
    std::vector<std::string> out;
    for (const StatementLine& l : v.statement) out.push_back(l.item + " | " + l.amount);
    return out;
}

// The amount is cut to a whole number before printing, because std::to_string on a double would
// add six decimals. A fraction would be lost here, so the tests using it keep to whole amounts.
std::vector<std::string> ledger_of(const BalanceSheetView& v) {
    std::vector<std::string> out;
    for (const LedgerLine& l : v.ledger)
        out.push_back(l.entry + " | " + l.name + " | " + l.date + " | " +
                      std::to_string(static_cast<long long>(l.amount)));
    return out;
}

class BalanceSheetViewTest : public testing::StoreTest {
  protected:
    clock::FixedClock at_{"2026-12-15T10:00:00"};
};

// The four asset lines and the three equity lines appear even with nothing recorded, while fixed
// assets and loans have no row until one exists. Drawings carry their minus sign even at zero.
TEST_F(BalanceSheetViewTest, EmptyShopShowsEveryRowAtZeroAndBalances) {
    BalanceSheetView v = balance_sheet_view();
    EXPECT_EQ(v.currency, "UGX");
    EXPECT_EQ(rows_of(v), (std::vector<std::string>{
                              "ASSETS | ",
                              "   Cash drawer / till float | UGX 0",
                              "   E-float balances | UGX 0",
                              "   Stock at cost | UGX 0",
                              "   Debtors (unpaid invoices) | UGX 0",
                              "TOTAL ASSETS | UGX 0",
                              " | ",
                              "LIABILITIES | ",
                              "TOTAL LIABILITIES | UGX 0",
                              " | ",
                              "EQUITY | ",
                              "   Owner's capital | UGX 0",
                              "   Drawings | -UGX 0",
                              "   Retained earnings (lifetime) | UGX 0",
                              "TOTAL EQUITY | UGX 0",
                              " | ",
                              "Assets - (Liabilities + Equity) | UGX 0   ✓ balanced",
                          }));
    EXPECT_TRUE(v.ledger.empty());
}

TEST_F(BalanceSheetViewTest, EachKindOfEntryShowsInItsPlaceAndRemovingOneTakesItOut) {
    add_fixed_asset("Van", "1,500,000");
    add_fixed_asset("Chairs", 60000);
    add_liability("Bank loan", "400,000");
    add_capital_txn("Capital in", 1200000);
    // Takes over from the fixture's clock until the end of the test, so the drawing alone is dated
    // a day later.
    clock::FixedClock later("2026-12-16T09:00:00");
    add_capital_txn("Drawing", "50,000");

    BalanceSheetView v = balance_sheet_view();
    // Equity is 1,200,000 - 50,000 = 1,150,000. With the loan of 400,000 that makes 1,550,000
    // against assets of 1,560,000, which leaves the 10,000 on the last row.
    EXPECT_EQ(rows_of(v), (std::vector<std::string>{
                              "ASSETS | ",
                              "   Cash drawer / till float | UGX 0",
                              "   E-float balances | UGX 0",
                              "   Stock at cost | UGX 0",
                              "   Debtors (unpaid invoices) | UGX 0",
                              "   Fixed asset: Chairs | UGX 60,000",
                              "   Fixed asset: Van | UGX 1,500,000",
                              "TOTAL ASSETS | UGX 1,560,000",
                              " | ",
                              "LIABILITIES | ",
                              "   Loan: Bank loan | UGX 400,000",
                              "TOTAL LIABILITIES | UGX 400,000",
                              " | ",
                              "EQUITY | ",
                              "   Owner's capital | UGX 1,200,000",
                              "   Drawings | -UGX 50,000",
                              "   Retained earnings (lifetime) | UGX 0",
                              "TOTAL EQUITY | UGX 1,150,000",
                              " | ",
                              "Assets - (Liabilities + Equity) | UGX 10,000   (unrecorded items)",
                          }));
    // Assets come first by name, then loans, then capital movements with the later drawing ahead.
    // A loan shows no date and a capital movement no name, so those columns are empty. The first
    // entry is the chairs, which the removal below relies on.
    EXPECT_EQ(ledger_of(v), (std::vector<std::string>{
                                "Fixed asset | Chairs | 2026-12-15 | 60000",
                                "Fixed asset | Van | 2026-12-15 | 1500000",
                                "Loan | Bank loan |  | 400000",
                                "Drawing |  | 2026-12-16 | 50000",
                                "Capital in |  | 2026-12-15 | 1200000",
                            }));

    // The chairs were a typo: gone from the statement, the gap closes the other way.
    remove_ledger_entry(Ledger::FixedAsset, v.ledger[0].id, "owner");
    // Read again because the earlier view still holds the chairs. Assets are now 1,500,000 against
    // 1,550,000, which turns the gap from 10,000 to -50,000.
    v = balance_sheet_view();
    // Row 5 is the first after the ASSETS heading and its four standing lines, so the van has
    // moved up into the place of the chairs.
    EXPECT_EQ(v.statement[5].item, "   Fixed asset: Van");
    EXPECT_EQ(v.statement[6].item + " | " + v.statement[6].amount, "TOTAL ASSETS | UGX 1,500,000");
    EXPECT_EQ(v.statement.back().amount, "UGX -50,000   (unrecorded items)");
    EXPECT_EQ(v.ledger.size(), 4u);
}

TEST_F(BalanceSheetViewTest, GapVerdict) {
    // The verdict goes by the exact gap and not by the rounded figure beside it. At -0.99 the text
    // reads -1 and still says balanced, while a gap of exactly 1 does not. The sign makes no
    // difference to the verdict.
    struct Case {
        const char* name;
        double gap;
        const char* text;
    } cases[] = {
        {"nothing unrecorded", 0, "UGX 0   ✓ balanced"},
        {"cents left over", 0.4, "UGX 0   ✓ balanced"},
        {"just under one below", -0.99, "UGX -1   ✓ balanced"},
        {"one is not balanced", 1, "UGX 1   (unrecorded items)"},
        {"takings not recorded", 25000, "UGX 25,000   (unrecorded items)"},
        {"more recorded than owned", -25000, "UGX -25,000   (unrecorded items)"},
    };
    for (const Case& c : cases) EXPECT_EQ(gap_text(c.gap, "UGX"), c.text) << c.name;
}

TEST_F(BalanceSheetViewTest, AStatementOffByCentsShowsBalanced) {
    add_fixed_asset("Stool", "0.4");
    BalanceSheetView v = balance_sheet_view();
    // The sheet keeps the exact gap of 0.4, and rounding happens only in the text. The comparison
    // allows for the tiny error that floating-point sums can leave.
    EXPECT_DOUBLE_EQ(v.sheet.gap, 0.4);
    EXPECT_EQ(v.statement.back().amount, "UGX 0   ✓ balanced");
}

// Removes one entry of each sort, then checks what is left in the tables, in the view and in the
// log. The two capital entries differ in having a note and a user, so both forms of the log line
// are covered.
TEST_F(BalanceSheetViewTest, RemovingKeepsHistoryWhereTheLedgerCanAndLogsWhatWasRemoved) {
    std::int64_t van = add_fixed_asset("Van", 900000);
    std::int64_t loan = add_liability("Supplier", 80000, "Creditor");
    std::int64_t drawing = add_capital_txn("Drawing", 50000, "school fees");
    std::int64_t capital = add_capital_txn("Capital in", 300000);

    remove_ledger_entry(Ledger::FixedAsset, van, "owner");
    remove_ledger_entry(Ledger::Liability, loan, "owner");
    remove_ledger_entry(Ledger::Capital, drawing, "mary");
    // An empty user name is accepted and appears in the log as "-".
    remove_ledger_entry(Ledger::Capital, capital, "");

    // Assets and liabilities stay as inactive rows; capital movements have no such mark.
    EXPECT_EQ(q1("SELECT active FROM fixed_assets WHERE id=?", {van})->integer("active"), 0);
    EXPECT_EQ(q1("SELECT active FROM liabilities WHERE id=?", {loan})->integer("active"), 0);
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM capital_txns")->integer("n"), 0);
    // The inactive rows still exist, so an empty ledger and a gap of 0 show that the view leaves
    // them out of both its list and its sums.
    BalanceSheetView v = balance_sheet_view();
    EXPECT_TRUE(v.ledger.empty());
    EXPECT_EQ(v.sheet.gap, 0);

    std::vector<std::string> log;
    // Entries come back with the newest first, so the expected list is the reverse of the order of
    // removal.
    for (const Row& r : audit_entries(10))
        log.push_back(r.text("username") + " | " + r.text("action") + " | " + r.text("details"));
    // The log line keeps the amount, and for capital the date and any note, because a removed
    // capital row can no longer be looked up. The note's brackets are left out when there is none.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "- | Capital entry removed | Capital in UGX 300,000 on 2026-12-15",
                       "mary | Capital entry removed | Drawing UGX 50,000 on 2026-12-15 (school fees)",
                       "owner | Liability removed | Creditor: Supplier (UGX 80,000)",
                       "owner | Fixed asset removed | Van (cost UGX 900,000)",
                   }));
}

TEST_F(BalanceSheetViewTest, RemovingWhatIsAlreadyGoneChangesNothing) {
    std::int64_t van = add_fixed_asset("Van", 900000);
    std::int64_t loan = add_liability("Bank", 1000);
    std::int64_t drawing = add_capital_txn("Drawing", 500);
    // In a fresh store the van and the desk get asset ids 1 and 2, while the bank loan is the sole
    // liability with id 1. The desk's id therefore matches nothing among the loans.
    std::int64_t desk = add_fixed_asset("Desk", 100);  // no liability has its id
    remove_ledger_entry(Ledger::FixedAsset, van, "owner");
    remove_ledger_entry(Ledger::Liability, loan, "owner");
    remove_ledger_entry(Ledger::Capital, drawing, "owner");
    // Counted after the three valid removals, so that the refused ones can be shown to add
    // nothing.
    const std::int64_t logged = q1("SELECT COUNT(*) AS n FROM audit_log")->integer("n");

    struct Case {
        const char* name;
        Ledger ledger;
        std::int64_t id;
    } cases[] = {{"fixed asset twice", Ledger::FixedAsset, van},
                 {"liability twice", Ledger::Liability, loan},
                 {"capital twice", Ledger::Capital, drawing},
                 {"no such asset", Ledger::FixedAsset, 999},
                 {"an asset's id among the loans", Ledger::Liability, desk}};
    // An entry already removed, an id that never existed and an id from another ledger must all
    // give the same sentence, whether the ledger deletes its rows or marks them inactive.
    for (const Case& c : cases) {
        try {
            remove_ledger_entry(c.ledger, c.id, "owner");
            ADD_FAILURE() << c.name;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "That entry is no longer on the balance sheet.") << c.name;
        }
    }
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM audit_log")->integer("n"), logged);
    // The one still active is the desk, so looking for its id among the loans did not touch the
    // asset.
    EXPECT_EQ(q1("SELECT COUNT(*) AS n FROM fixed_assets WHERE active=1")->integer("n"), 1);
}

}  // namespace
}  // namespace duvarin
