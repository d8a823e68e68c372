#pragma once
// Small helpers that stock a test shop.
#include <cstdint>
#include <string>

#include "core/accounts/approval.h"
#include "core/sales/cart_line.h"

namespace duvarin::testing {

struct NewProduct {
    std::string name;
    double price = 1000;
    double stock = 10;
    double cost = 0;
    std::string kind = "Product";
    double commission_pct = 0;
    bool vat = false;
    std::string sku;
    std::string unit = "pcs";
};

// Inserts an active product (no batch, no movement) and returns its id.
std::int64_t add_product(const NewProduct& p);

// A cart line for `qty` of the product at its selling price, as the sell screen makes it.
CartLine line_for(std::int64_t product_id, double qty);

// The product's stock_qty.
double stock_of(std::int64_t product_id);

// The approval of the Manager whose user name is `name` (no full name, so what records
// the approver shows `name`), the account made with a password of its own when missing.
Approval manager_approval(const std::string& name);

// COUNT(*) of a query's rows, e.g. count_rows("sales", "voided=1").
std::int64_t count_rows(const std::string& table, const std::string& where = "1");

}  // namespace duvarin::testing
