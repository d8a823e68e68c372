// The net profit an owner reads is one figure: the Taxes workbook, the Business Report and
// the Profit & Loss agree on it for the same dates, or the workbook says in one line what
// makes them differ; income tax is the rate times that figure.
#include <gtest/gtest.h>

#include "core/inventory/expenses.h"
#include "core/reports/period_report.h"
#include "core/reports/profit_loss.h"
#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/tax/tax_amount.h"
#include "core/tax/tax_figures.h"
#include "core/tax/tax_workbook.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class NetProfitAgreementTest : public StoreTest {
  protected:
    // A year of trade: sales with their cost of goods (one voided), expenses.
    void SetUp() override {
        StoreTest::SetUp();
        auto rice = add_product({.name = "Rice", .price = 50000, .stock = 100, .cost = 40000});
        auto soap = add_product({.name = "Soap", .price = 3000, .stock = 100, .cost = 1000});
        {
            clock::FixedClock at("2026-02-10T09:00:00");
            complete_sale({line_for(rice, 10), line_for(soap, 20)}, {});
        }
        {
            clock::FixedClock at("2026-07-01T09:00:00");
            complete_sale({line_for(rice, 4)}, {});
            SaleResult wrong = complete_sale({line_for(soap, 30)}, {});
            void_sale(q1("SELECT id FROM sales WHERE sale_ref = ?", {wrong.ref})->integer("id"),
                      "rang twice", duvarin::testing::manager_approval("Manager"));
        }
        add_expense({.date = "2026-03-01", .amount = "45000"});
        add_expense({.date = "2026-08-01", .amount = "15000"});
    }
    static constexpr const char* FROM = "2026-01-01";
    static constexpr const char* TO = "2026-12-31";
};

TEST_F(NetProfitAgreementTest, WithoutPayrollOrInvoicesEveryReportSaysTheSame) {
    const TaxFigures f = tax_figures(FROM, TO);
    // Sales 560,000 + 200,000; goods 400,000 + 20,000 + 160,000; expenses 60,000.
    EXPECT_DOUBLE_EQ(f.net, 760000 - 580000 - 60000);
    EXPECT_DOUBLE_EQ(period_report(FROM, TO).net, f.net);
    EXPECT_DOUBLE_EQ(profit_loss().net, tax_figures().net);
    EXPECT_DOUBLE_EQ(compute_tax("net", 30, 0, f), 0.3 * f.net);
}

TEST_F(NetProfitAgreementTest, PayrollAndInvoiceReceiptsAreTheOneLineOfDifference) {
    ex("INSERT INTO payroll(period, gross, paye, nssf_employee, nssf_employer) VALUES"
       "('2026-05', 10000, 0, 500, 1000)");
    ex("INSERT INTO invoices(issue_date, total, paid_amount, vat) VALUES('2026-06-01', 9000, 7000, 0)");
    const TaxFigures f = tax_figures(FROM, TO);
    const double report_net = period_report(FROM, TO).net;
    EXPECT_DOUBLE_EQ(report_net, 120000);
    EXPECT_DOUBLE_EQ(f.net, report_net - 11000 + 7000);
    EXPECT_DOUBLE_EQ(profit_loss().net, tax_figures().net - 7000);  // P&L counts payroll too
    const std::string text = tax_workbook(FROM, TO).figures_text;
    EXPECT_NE(text.find("   Net profit:         UGX 116,000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Net profit = the Business Report's net profit UGX 120,000 \u2212 "
                        "payroll UGX 11,000 + invoice receipts UGX 7,000."),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace duvarin
