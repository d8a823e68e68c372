// Whoever calls them, sale completion and stock deduction refuse values that would store
// an impossible sale or stock figure, with a sentence, and change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/sales/cart_json.h"
#include "core/sales/sale.h"
#include "core/sales/stock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Adds nothing to StoreTest but its own name, under which the tests are grouped and reported.
class ImpossibleValuesTest : public StoreTest {};

// Makes a line that names no product, such as a fee. With a quantity of 1 the unit price and the
// line total agree, so the amount itself is the only thing a case can be refused for.
CartLine charge(const std::string& name, double total) {
    CartLine l;
    l.product_name = name;
    l.qty = 1;
    l.unit_price = total;
    l.line_total = total;
    return l;
}

TEST_F(ImpossibleValuesTest, SalesThatCouldNotBeTrueAreRefusedAndNothingChanges) {
    std::int64_t soda = add_product({.name = "Soda", .price = 1500, .stock = 20});
    // Each bad line starts as a good one for a soda in stock and has one thing spoilt, so the
    // refusal can only come from that.
    CartLine negative = line_for(soda, 1);
    negative.line_total = -1500;
    CartLine nan_price = line_for(soda, 1);
    nan_price.unit_price = std::nan("");
    CartLine gone = line_for(soda, 1);
    gone.product_id = 9999;
    gone.product_name = "Old soda";
    // Each 1e308 is a finite double, but their sum, 2e308, is beyond the largest one (about
    // 1.8e308) and becomes infinity. Checking the lines one by one would miss it, so the total
    // needs a check of its own.
    struct Case {
        const char* what;
        Cart cart;
        const char* sentence;
    } cases[] = {
        {"two huge charges", {charge("Fee", 1e308), charge("Fee", 1e308)},
         "The sale's total is too large to record."},
        {"a negative line total", {negative}, "The price of Soda cannot be below zero."},
        {"a price that is not a number", {nan_price}, "The price of Soda is not a number."},
        {"an unknown product", {gone}, "Old soda is no longer in the product list."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            complete_sale(c.cart, {});
            ADD_FAILURE() << "sold";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
    }
    // Checked once after all the cases, since a row or a stock change left by any of them would
    // still show here.
    EXPECT_EQ(count_rows("sales"), 0);
    EXPECT_EQ(count_rows("stock_adjustments"), 0);
    EXPECT_EQ(stock_of(soda), 20);

    // A charge without a product (a room night, a fee) still sells.
    SaleDetails paid;
    // The amount paid equals the charge, so nothing is left owing on this sale.
    paid.paid = 50000;
    EXPECT_EQ(complete_sale({charge("Room 7 — 1 night", 50000)}, paid).total, 50000);
}

TEST_F(ImpossibleValuesTest, CartLinesFromJsonRefuseYesNoAndUnreadablePrices) {
    // A yes/no value must not pass as the number 1 or 0, and text that is no number must not
    // become a price of 0. The sentence names the product, so the cashier can tell which line is
    // at fault.
    struct Case {
        nlohmann::json line;
        const char* sentence;
    } cases[] = {
        {{{"product_name", "Tea"}, {"qty", true}, {"line_total", 500}},
         "The quantity of Tea is missing or not a number."},
        {{{"product_name", "Tea"}, {"qty", 1}, {"line_total", "lots"}},
         "The price of Tea is not a number."},
        {{{"product_name", "Tea"}, {"qty", 1}, {"unit_price", false}},
         "The price of Tea is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.dump());
        try {
            // The result is dropped because only the exception matters.
            line_from_json(c.line);
            ADD_FAILURE() << "read";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
    }
    // The VAT mark may still be stored as yes/no.
    EXPECT_EQ(line_from_json({{"qty", 1}, {"vat_applicable", true}}).vat_applicable, 1);
}

// A deduction of -5 taken at face value would lift the stock from 20 to 25, so the sign has to be
// checked before any arithmetic.
TEST_F(ImpossibleValuesTest, StockIsNeverRaisedByADeductionNorLotsKeptForAnUnknownProduct) {
    std::int64_t soda = add_product({.name = "Soda", .price = 1500, .stock = 20});
    struct Case {
        const char* what;
        // Wrapping each call lets deductions, additions and batches share one table. The lambdas
        // hold soda by reference, which works because they run before this test returns.
        std::function<void()> run;
        const char* sentence;
    } cases[] = {
        {"a negative deduction", [&] { deduct_stock(soda, -5); }, "The quantity must be above zero."},
        {"a deduction of nothing", [&] { deduct_stock(soda, 0); }, "The quantity must be above zero."},
        {"an unknown product", [&] { deduct_stock(9999, 1); }, "Product not found."},
        {"a batch of an unknown product", [&] { add_batch(9999, 3, "B1"); }, "Product not found."},
        {"a quantity that is not a number",
         [&] { add_stock(soda, std::numeric_limits<double>::infinity()); },
         "The quantity must be a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "accepted";
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), c.sentence);
        }
    }
    EXPECT_EQ(stock_of(soda), 20);
    EXPECT_EQ(count_rows("stock_adjustments"), 0);
    // A batch row for product 9999 would belong to nothing, so the refusal must come before the
    // insert.
    EXPECT_EQ(count_rows("product_batches"), 0);
}

}  // namespace
}  // namespace duvarin
