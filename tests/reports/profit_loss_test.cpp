/*
 * Checks the profit and loss of the whole history, both as figures and as the captioned lines
 * shown to the user. Sales and voids go through the real sale functions, while expenses and
 * payroll are inserted as rows. Costs are positive in the figures but negative in the lines.
 */
#include "core/reports/profit_loss.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Keeps the order of the lines, so comparing the result checks their sequence and signs too.
std::vector<double> amounts(const ProfitLoss& pl) {
    std::vector<double> out;
    for (const ProfitLossLine& l : profit_loss_lines(pl)) out.push_back(l.amount);
    return out;
}

TEST_F(StoreTest, ProfitLossOfTheWholeHistoryInSixLines) {
    // Revenue 1,000,000 and cost of goods 600,000 through a real sale; expenses 100,000;
    // payroll 150,000 gross + 50,000 employer NSSF.
    auto stock = add_product({.name = "Crate", .price = 100000, .stock = 20, .cost = 60000});
    {
        // Each clock lives only for its block, which puts the sales in different years; both must
        // count, since profit_loss takes no dates.
        clock::FixedClock at("2025-03-10T09:00:00");
        complete_sale({line_for(stock, 4)}, {});
    }
    {
        clock::FixedClock at("2026-06-30T09:00:00");
        complete_sale({line_for(stock, 6)}, {});
    }
    ex("INSERT INTO expenses(expense_date, total) VALUES('2024-01-05', 40000), ('2026-06-01', 60000)");
    ex("INSERT INTO payroll(period, gross, nssf_employer) VALUES('2026-05', 100000, 30000), "
       "('2026-06', 50000, 20000)");
    ProfitLoss pl = profit_loss();
    EXPECT_DOUBLE_EQ(pl.revenue, 1000000);
    EXPECT_DOUBLE_EQ(pl.cogs, 600000);
    EXPECT_DOUBLE_EQ(pl.gross, 400000);
    // 400,000 gross less 100,000 of expenses and 200,000 of payroll.
    EXPECT_DOUBLE_EQ(pl.net, 100000);
    std::vector<std::string> captions;
    for (const ProfitLossLine& l : profit_loss_lines(pl)) captions.push_back(l.caption);
    EXPECT_EQ(captions, (std::vector<std::string>{"POS Sales Revenue", "Cost of Goods Sold (POS)",
                                                  "Gross Profit (POS)", "Operating Expenses",
                                                  "Payroll Cost (gross + employer NSSF)",
                                                  "Net Profit / (Loss)"}));
    EXPECT_EQ(amounts(pl),
              (std::vector<double>{1000000, -600000, 400000, -100000, -200000, 100000}));
}

TEST_F(StoreTest, ProfitLossLeavesAVoidedSaleOutOfRevenueAndCostOfGoods) {
    clock::FixedClock at("2026-06-30T09:00:00");
    auto soap = add_product({.name = "Soap", .price = 2500, .stock = 20, .cost = 1500});
    complete_sale({line_for(soap, 2)}, {});
    SaleResult wrong = complete_sale({line_for(soap, 3)}, {});
    ProfitLoss before_void = profit_loss();
    EXPECT_DOUBLE_EQ(before_void.revenue, 12500);
    // void_sale takes the row id, so it is looked up by reference. Of five soaps at 2,500 two
    // remain: 5,000 of revenue against 3,000 of cost.
    void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {wrong.ref})->integer("id"), "wrong", duvarin::testing::manager_approval("M"));
    ProfitLoss pl = profit_loss();
    EXPECT_DOUBLE_EQ(pl.revenue, 5000);
    EXPECT_DOUBLE_EQ(pl.cogs, 3000);
    EXPECT_DOUBLE_EQ(pl.gross, 2000);
    EXPECT_DOUBLE_EQ(pl.net, 2000);
}

TEST_F(StoreTest, ProfitLossOfAnEmptyBookIsAllZerosWithoutMinusZero) {
    // Negating a zero cost gives -0.0, which compares equal to 0, so only signbit can catch a line
    // that would print with a minus.
    for (double a : amounts(profit_loss())) {
        EXPECT_EQ(a, 0);
        EXPECT_FALSE(std::signbit(a));
    }
}

}  // namespace
}  // namespace duvarin
