#pragma once
// Adding a product or service from the add form, with its opening stock, and what the
// form is built from.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/inventory/suppliers.h"
#include "core/store/profile.h"

namespace duvarin {

// The add form's fields as typed; numbers and the expiry date are read here, so a client
// till and the command line get the same refusals. A field the form does not show is
// empty text.
struct NewProduct {
    std::string name;
    std::string selling_price;  // empty: 0
    std::string stock_qty;      // empty: 0; a service always opens with 0
    std::string cost_price;     // empty: 0
    std::string category;
    std::string unit;  // empty: "pcs"
    std::string sku;
    std::string reorder_level;  // empty: 5
    std::optional<std::int64_t> supplier_id;
    bool vat = false;
    std::string notes;
    std::string kind;  // empty: "Product"
    std::string batch_no;
    std::string expiry_date;     // empty or YYYY-MM-DD
    std::string commission_pct;  // empty: 0
    std::string generic_name;
    std::string brand_name;
    std::string strength;
    std::string formulation;
    std::string drug_class;  // empty: "OTC"
    std::string nda_reg_no;
    std::string pack_size;  // empty or 0: 1
    std::string sell_unit;
    bool cold_chain = false;
};

// The text fields by the keys the add form and the wire use.
inline constexpr std::pair<const char*, std::string NewProduct::*> NEW_PRODUCT_TEXTS[] = {
    {"name", &NewProduct::name},
    {"selling_price", &NewProduct::selling_price},
    {"stock_qty", &NewProduct::stock_qty},
    {"cost_price", &NewProduct::cost_price},
    {"category", &NewProduct::category},
    {"unit", &NewProduct::unit},
    {"sku", &NewProduct::sku},
    {"reorder_level", &NewProduct::reorder_level},
    {"notes", &NewProduct::notes},
    {"kind", &NewProduct::kind},
    {"batch_no", &NewProduct::batch_no},
    {"expiry_date", &NewProduct::expiry_date},
    {"commission_pct", &NewProduct::commission_pct},
    {"generic_name", &NewProduct::generic_name},
    {"brand_name", &NewProduct::brand_name},
    {"strength", &NewProduct::strength},
    {"formulation", &NewProduct::formulation},
    {"drug_class", &NewProduct::drug_class},
    {"nda_reg_no", &NewProduct::nda_reg_no},
    {"pack_size", &NewProduct::pack_size},
    {"sell_unit", &NewProduct::sell_unit}};

// Adds the product and its opening stock in one go and gives its id: in a pharmacy a
// stocked item opens with a batch ("OPENING" when no batch number was typed), elsewhere
// with an "Opening Stock" movement. Throws UserError "Enter a product name.", "A product
// named '{name}' already exists.", "SKU/Barcode '{sku}' is already in use." (letter case
// ignored, deactivated products not counted), "{Field} must be a number.", "{Field}
// cannot be negative." or "Expiry date must be a date like 2026-12-31.".
std::int64_t add_product(const NewProduct& p);

// What the add form is built from.
struct AddProductView {
    bool pharmacy = false;
    bool service_business = false;
    Features features;
    std::string default_kind;  // "Product" or "Service"
    std::vector<Supplier> suppliers;
    std::vector<std::string> categories;
    std::vector<std::string> units;
    std::vector<std::string> kinds;
};
AddProductView load_add_product_view();

}  // namespace duvarin
