// This program links every object of the core library, so a name defined in two of its
// files fails the build here rather than in the first program that needs both.
#include <gtest/gtest.h>

#include <memory>

#include "core/agency/float_input.h"
#include "core/sales/products.h"
#include "core/store/errors.h"

namespace duvarin {
namespace {

// Product search and the agency amount reader once each defined lower_ascii.
TEST(WholeCore, ProductSearchAndTheAgencyAmountReaderWorkTogether) {
    auto cols = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"name", "generic_name"});
    ProductSearch search({Row(cols, {Value("Amoxil 500MG"), Value("Amoxicillin")}),
                          Row(cols, {Value("Panadol"), Value("Paracetamol")})});
    EXPECT_EQ(search.find(" AMOXICILLIN\t"), std::vector<std::size_t>{0});

    EXPECT_EQ(read_amount(Value(" 1,234.50 "), "Enter the amount as a number."), 1234.5);
    EXPECT_EQ(read_amount(Value("  "), "Enter the amount as a number."), 0.0);
    EXPECT_THROW(read_amount(Value("1.234,50"), "Enter the amount as a number."), UserError);
}

}  // namespace
}  // namespace duvarin
