/*
 * Checks how typed asset, loan and capital amounts are read, refused and stored, and how an entry
 * is removed on behalf of another till. The check functions turn text into an entry without
 * writing it, while the add functions apply the same reading and then insert a row. Refusals are
 * UserErrors whose sentence names the field, and the tests count table rows afterwards to show
 * that nothing was stored. Removal goes through the remote call by name, with its arguments as a
 * JSON array.
 */
#include "core/reports/balance_ledgers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/network/remote_calls.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

// The table name is joined into the SQL because a name cannot be bound as a parameter. The callers
// pass fixed names from this code.
std::int64_t rows_in(const char* table) {
    return q1(std::string("SELECT COUNT(*) AS n FROM ") + table)->integer("n");
}

class BalanceLedgersTest : public testing::StoreTest {
  protected:
    clock::FixedClock at_{"2026-12-15T10:00:00"};
};

TEST_F(BalanceLedgersTest, TypedAmountsTakeThousandsCommas) {
    EXPECT_EQ(check_fixed_asset(" Van ", "1,234,567").amount, 1234567);
    EXPECT_EQ(check_fixed_asset("Van", " ").amount, 0);  // a blank cost is 0
    // The kind is left empty here and comes back as "Loan".
    LedgerEntry loan = check_liability("Bank", "2,500.5", "");
    EXPECT_EQ(loan.name, "Bank");
    EXPECT_EQ(loan.kind, "Loan");
    // An exact comparison works because 2500.5 has an exact binary form.
    EXPECT_EQ(loan.amount, 2500.5);
    LedgerEntry drawing = check_capital_txn("Drawing", "50,000");
    EXPECT_EQ(drawing.kind, "Drawing");
    EXPECT_EQ(drawing.amount, 50000);
    // Checking stores nothing.
    for (const char* table : {"fixed_assets", "liabilities", "capital_txns"})
        EXPECT_EQ(rows_in(table), 0) << table;

    // The add function must read commas the same way as the check did. If parsing stopped at the
    // first comma, 1 would be stored.
    add_liability("Bank", "1,234,567");
    EXPECT_EQ(q1("SELECT amount FROM liabilities")->real("amount"), 1234567);
}

TEST_F(BalanceLedgersTest, UnreadableAndNegativeAmountsAreRefusedNamingTheField) {
    // "nan" and "inf" are refused although number parsers commonly accept them, and "1,23" because
    // a comma must be followed by a group of three digits. "-1,000" is first read as -1000 and
    // then refused for its sign, so it gets the other sentence.
    struct Case {
        const char* typed;
        const char* cost;    // fixed asset
        const char* amount;  // loan and capital
    } cases[] = {
        {"nan", "Enter the cost as a number.", "Enter the amount as a number."},
        {"inf", "Enter the cost as a number.", "Enter the amount as a number."},
        {"-inf", "Enter the cost as a number.", "Enter the amount as a number."},
        {"1,23", "Enter the cost as a number.", "Enter the amount as a number."},
        {"12 shillings", "Enter the cost as a number.", "Enter the amount as a number."},
        {"-5", "The cost cannot be below 0.", "The amount cannot be below 0."},
        {"-1,000", "The cost cannot be below 0.", "The amount cannot be below 0."},
    };
    // Turns the outcome into text, so that an amount wrongly accepted shows as "(stored)" in the
    // failed comparison instead of passing unnoticed.
    auto refusal = [](const std::function<void()>& add) -> std::string {
        try {
            add();
        } catch (const UserError& e) {
            return e.what();
        }
        return "(stored)";
    };
    for (const Case& c : cases) {
        EXPECT_EQ(refusal([&] { add_fixed_asset("Van", c.typed); }), c.cost) << c.typed;
        EXPECT_EQ(refusal([&] { add_liability("Bank", c.typed); }), c.amount) << c.typed;
        EXPECT_EQ(refusal([&] { add_capital_txn("Capital in", c.typed); }), c.amount) << c.typed;
    }
    // Passes a number rather than text, so the refusal cannot depend on parsing alone.
    EXPECT_EQ(refusal([] { add_fixed_asset("Van", std::nan("")); }), "Enter the cost as a number.");
    for (const char* table : {"fixed_assets", "liabilities", "capital_txns"})
        EXPECT_EQ(rows_in(table), 0) << table;
}

TEST_F(BalanceLedgersTest, RemovalRunsWholeForAnotherTill) {
    std::int64_t id = add_capital_txn("Capital in", 1000);
    // The order is ledger word, entry id, then the user for the log. The user has to travel with
    // the call, and the audit row is checked for it.
    WireJson args = WireJson::array({"capital", id, "tom"});
    run_remote_call("remove_ledger_entry", &args);
    EXPECT_EQ(rows_in("capital_txns"), 0);
    EXPECT_EQ(q1("SELECT username FROM audit_log")->text("username"), "tom");

    WireJson unknown = WireJson::array({"stock", 1});
    try {
        run_remote_call("remove_ledger_entry", &unknown);
        ADD_FAILURE() << "ran for an unknown ledger";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "Unknown ledger: stock");
    }
    // Still the one entry from the removal above, so the refused call left no trace in the log.
    EXPECT_EQ(rows_in("audit_log"), 1);
}

}  // namespace
}  // namespace duvarin
