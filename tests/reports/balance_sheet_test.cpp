/*
 * Builds small sets of books and compares every figure of balance_sheet() with sums worked out by
 * hand. Entries come partly from the real operations and partly from direct inserts, which allow
 * states such as inactive rows or an unset product kind. The gap is total assets less liabilities
 * and equity, and it is not forced to zero: it shows what the books leave unexplained. The last
 * tests check that a voided sale leaves no mark and that bad ledger entries are refused without
 * being stored.
 */
#include "core/reports/balance_sheet.h"

#include <functional>

#include "core/agency/float_accounts.h"
#include "core/agency/float_txns.h"
#include "core/reports/balance_ledgers.h"
#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

class BalanceSheetTest : public testing::StoreTest {
  protected:
    // Entries added without a date take this day, which the purchase date of the chairs is checked
    // against.
    clock::FixedClock at_{"2026-12-15T10:00:00"};

    // A sale of `qty` units of a product, with its "Sale" stock movement.
    static void sell(const char* ref, std::int64_t product, double qty, double total) {
        ex("INSERT INTO sales(sale_ref, sale_date, total) VALUES(?, '2026-12-10', ?)",
           {ref, total});
        ex("INSERT INTO stock_adjustments(product_id, adj_date, adj_type, qty, notes) "
           "VALUES(?, '2026-12-10', 'Sale', ?, ?)",
           {product, -qty, std::string("Sale ") + ref});
    }
};

TEST_F(BalanceSheetTest, EmptyBookIsAllZeroAndBalances) {
    BalanceSheet b = balance_sheet();
    // The gap is in the list as well, so an empty book must balance exactly.
    for (double x : {b.stock, b.debtors, b.floats, b.cash_drawer, b.fixed_total, b.total_assets,
                     b.liab_total, b.capital_in, b.drawings, b.earnings, b.equity, b.gap})
        EXPECT_EQ(x, 0);
    EXPECT_TRUE(b.fixed_assets.empty());
    EXPECT_TRUE(b.liabilities.empty());
}

TEST_F(BalanceSheetTest, AssetBoughtWithCapitalBalances) {
    add_fixed_asset("Kiosk", "2000000");
    add_capital_txn("Capital in", 2000000);
    BalanceSheet b = balance_sheet();
    EXPECT_EQ(b.total_assets, 2000000);
    EXPECT_EQ(b.equity, 2000000);
    EXPECT_EQ(b.gap, 0);

    // No asset is reduced along with the drawing. Assets stay at 2,000,000 while equity falls to
    // 1,950,000, and the 50,000 between them becomes the gap.
    add_capital_txn("Drawing", 50000);  // lowers equity, shows in the gap
    b = balance_sheet();
    EXPECT_EQ(b.drawings, 50000);
    EXPECT_EQ(b.equity, 1950000);
    EXPECT_EQ(b.gap, 50000);
}

TEST_F(BalanceSheetTest, EveryLineReadsItsOwnRecords) {
    // Rice counts 10 x 3,000 and Soap 4 x 500, since an unset kind is treated as a product. The
    // service and the inactive product have stock figures too, so counting either one would show
    // in the total.
    ex("INSERT INTO products(name, cost_price, stock_qty, active, kind) VALUES "
       "('Rice', 3000, 10, 1, 'Product'), ('Soap', 500, 4, 1, NULL), "
       "('Haircut', 100, 50, 1, 'Service'), ('Old stock', 1000, 9, 0, 'Product')");
    // What is owed is the total less the part paid: 60,000 on the first, nothing on the second and
    // 5,000 on the third.
    ex("INSERT INTO invoices(total, paid_amount, status) VALUES "
       "(100000, 40000, 'Partial'), (30000, 30000, 'Paid'), (5000, 0, 'Unpaid')");
    std::int64_t mtn = add_float_account("MTN", 70000, "MTN");
    std::int64_t old = add_float_account("Old SIM", 9000);
    // Its 9,000 must drop out of the float total once the account is removed.
    remove_float_account(old, duvarin::testing::manager_approval("boss"));
    // Set before the withdrawal, which pays 5,000 out of the drawer (25,000 to 20,000) and adds it
    // to the MTN float (70,000 to 75,000). The 400 is commission and turns up in earnings.
    ex("UPDATE float_accounts SET balance=25000 WHERE id=?", {cash_account_id()});
    record_float_txn(mtn, "Customer withdrawal (cash out)", 5000, 400);
    add_fixed_asset("Van", 900000);
    add_fixed_asset("Chairs", 60000);
    std::int64_t sold = add_fixed_asset("Old fridge", 300000);
    // Marked inactive instead of deleted, so the query has to leave it out. The paid supplier debt
    // below is handled the same way.
    ex("UPDATE fixed_assets SET active=0 WHERE id=?", {sold});
    add_liability("Bank loan", 400000);
    std::int64_t paid = add_liability("Supplier", 80000, "Creditor");
    ex("UPDATE liabilities SET active=0 WHERE id=?", {paid});
    add_capital_txn("Capital in", 500000);
    add_capital_txn("Drawing", 20000);
    sell("S20261210-001", 1, 2, 8000);  // cost 6,000
    ex("INSERT INTO expenses(total) VALUES(1500)");
    ex("INSERT INTO payroll(gross, nssf_employer) VALUES(2000, 200)");

    BalanceSheet b = balance_sheet();
    EXPECT_EQ(b.stock, 30000 + 2000);
    EXPECT_EQ(b.debtors, 60000 + 5000);
    EXPECT_EQ(b.floats, 75000);
    EXPECT_EQ(b.cash_drawer, 20000);
    ASSERT_EQ(b.fixed_assets.size(), 2u);
    // The chairs were added after the van but come first, so the list is in order of name and not
    // of entry.
    EXPECT_EQ(b.fixed_assets[0].text("name"), "Chairs");
    EXPECT_EQ(b.fixed_assets[0].text("purchase_date"), "2026-12-15");
    EXPECT_EQ(b.fixed_total, 960000);
    EXPECT_EQ(b.total_assets, 32000 + 65000 + 75000 + 20000 + 960000);
    ASSERT_EQ(b.liabilities.size(), 1u);
    EXPECT_EQ(b.liabilities[0].text("kind"), "Loan");
    EXPECT_EQ(b.liab_total, 400000);
    EXPECT_EQ(b.capital_in, 500000);
    EXPECT_EQ(b.drawings, 20000);
    // Sales less cost of goods, expenses and payroll with the employer's part (2,000 + 200), plus
    // commission: a loss of 1,300. Equity is then 478,700.
    EXPECT_EQ(b.earnings, 8000 - 6000 - 1500 - 2200 + 400);
    EXPECT_EQ(b.equity, 500000 - 20000 + b.earnings);
    // With assets of 1,152,000 against 400,000 and 478,700, the gap is 273,300. Most of these
    // records were made without their other side, so no balance is expected.
    EXPECT_EQ(b.gap, b.total_assets - (b.liab_total + b.equity));
}

TEST_F(BalanceSheetTest, VoidedSaleLeavesTheStatementAsIfNeverMade) {
    std::int64_t rice = testing::add_product({.name = "Rice", .price = 5000, .cost = 3000});
    std::int64_t oil = testing::add_product({.name = "Oil", .price = 6000, .cost = 4000});
    SaleDetails cash{.paid = 100000.0};
    complete_sale({testing::line_for(rice, 1)}, cash);
    // Taken after a first sale, so the void has to undo the second one and leave the first one's
    // profit of 2,000 in place.
    BalanceSheet before = balance_sheet();
    EXPECT_EQ(before.earnings, 5000 - 3000);

    // Two products at different costs, 16,000 of sales against 10,000 of cost. If the void
    // reversed the money but missed the cost of one line, earnings or stock would differ
    // afterwards.
    complete_sale({testing::line_for(rice, 2), testing::line_for(oil, 1)}, cash);
    // The highest id is the sale just made.
    void_sale(q1("SELECT MAX(id) AS id FROM sales")->integer("id"), "wrong items", duvarin::testing::manager_approval("Mary"));
    BalanceSheet after = balance_sheet();
    EXPECT_EQ(after.earnings, before.earnings);
    EXPECT_EQ(after.stock, before.stock);
    EXPECT_EQ(after.gap, before.gap);
}

TEST_F(BalanceSheetTest, LedgerEntriesRefuseWhatCannotBeRight) {
    // Amounts are given both as numbers and as text, and both must end in the same sentences.
    // Capital movements refuse zero and blank, whereas a blank asset cost is accepted further
    // down.
    struct Case {
        std::function<void()> add;
        const char* sentence;
    } cases[] = {
        {[] { add_fixed_asset("  ", 100); }, "Enter the asset name."},
        {[] { add_fixed_asset("Van", "a lot"); }, "Enter the cost as a number."},
        {[] { add_fixed_asset("Van", -1); }, "The cost cannot be below 0."},
        {[] { add_liability("", 100); }, "Enter the name of the loan or creditor."},
        {[] { add_liability("Loan", "x"); }, "Enter the amount as a number."},
        {[] { add_liability("Loan", -5); }, "The amount cannot be below 0."},
        {[] { add_capital_txn("Capital in", 0); }, "Enter the amount."},
        {[] { add_capital_txn("Drawing", ""); }, "Enter the amount."},
        {[] { add_capital_txn("Drawing", "abc"); }, "Enter the amount as a number."},
        {[] { add_capital_txn("Drawing", -100); }, "The amount cannot be below 0."},
        {[] { add_capital_txn("Gift", 100); }, "Pick Capital in or Drawing."},
    };
    for (const auto& c : cases) {
        try {
            c.add();
            ADD_FAILURE() << c.sentence;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
    }
    // Counted before the shelves are added, so an entry that was refused but still stored would be
    // found.
    for (const char* table : {"fixed_assets", "liabilities", "capital_txns"})
        EXPECT_EQ(q1(std::string("SELECT COUNT(*) AS n FROM ") + table)->integer("n"), 0);

    add_fixed_asset("Shelves", "");  // a blank cost is 0
    EXPECT_EQ(q1("SELECT cost FROM fixed_assets")->real("cost"), 0);
}

}  // namespace
}  // namespace duvarin
