#pragma once
// The product edit dialog's data and its save: one whole operation that writes the stock
// figure only when the person changed it, so a sale made while the dialog was open stays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/inventory/suppliers.h"

namespace duvarin {

// What the dialog shows, as it shows it.
struct ProductEditForm {
    std::int64_t id = 0;
    std::string name;
    std::string sku;
    std::string category;
    std::string unit;           // "pcs" when missing
    std::string cost_price;     // numbers in a form that reads back to the same value
    std::string selling_price;
    std::string stock_qty;
    std::string reorder_level;
    std::optional<std::int64_t> supplier_id;
    std::string expiry_date;    // as stored; empty when none
    bool expiry_feature = false;
    std::vector<Supplier> suppliers;
};

// The product and the supplier choices; nothing when the product no longer exists.
std::optional<ProductEditForm> load_product_edit(std::int64_t product_id);

// A number in the dialog's form: the short general form when it reads back to the same
// value ("2.5", "1200"), else the shortest exact decimal ("1234567").
std::string edit_number_text(double x);

// What the person saved. Numbers are the texts typed; the stock is written only when
// `stock_qty` differs from `stock_shown`, the figure the dialog showed.
struct ProductEdit {
    std::int64_t product_id = 0;
    std::string name;  // empty keeps the stored name
    std::string sku;
    std::string category;
    std::string unit;  // empty stores "pcs"
    std::string cost_price;
    std::string selling_price;
    std::string stock_shown;
    std::string stock_qty;
    std::string reorder_level;
    std::optional<std::int64_t> supplier_id;
    // Nothing keeps the stored date (the dialog did not show it); empty clears it;
    // otherwise a real YYYY-MM-DD date.
    std::optional<std::string> expiry_date;
    std::string user;  // the signed-in user, for the price-change audit
};

// Saves the edit in one transaction. Refuses, changing nothing, a number that is not one
// or is below zero and an expiry that is not a date. A changed stock figure writes a
// "Correction" movement of the difference; a selling price moved by more than 0.001 a
// "Price change" audit entry.
void save_product_edit(const ProductEdit& edit);

}  // namespace duvarin
