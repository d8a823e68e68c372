/*
 * Turns a business's view into the list of fields its add form shows, and turns a choice in the
 * supplier combo back into an id. One table pairs each field with the condition that shows it, and
 * the fields that pass keep the table's order. The two functions share one layout, with the
 * no-supplier entry at place 0, so they have to change together.
 */
#include "ui/inventory/add_product_fields.h"

namespace duvarin::ui {

AddFormShape add_form_shape(const AddProductView& v) {
    using K = AddFieldKind;
    const bool pharmacy = v.pharmacy;
    const Features& f = v.features;
    // The no-supplier entry moves each supplier one place down: suppliers[0] shows at combo index
    // 1.
    std::vector<std::string> suppliers{NO_SUPPLIER};
    for (const Supplier& s : v.suppliers) suppliers.push_back(s.name);
    // front() on an empty vector is undefined, so an empty list gives an empty first value.
    auto first = [](const std::vector<std::string>& values) {
        return values.empty() ? std::string() : values.front();
    };
    const std::vector<std::string> classes{"OTC", "POM", "Controlled"};

    struct Shown {
        bool when;
        AddField field;
    };
    // The last number is the form row; fields of one row stand side by side in table order. With
    // expiry and services both off, row 4 has no fields.
    const Shown table[] = {
        {true, {"name", "Product name *", K::Entry, {}, "", 1}},
        {true, {"selling_price", "Selling price *", K::Entry, {}, "", 1}},
        {true, {"stock_qty", "Quantity in stock", K::Entry, {}, "", 1}},
        {true, {"cost_price", "Cost price", K::Entry, {}, "", 1}},
        {true, {"category", "Category", K::Combo, v.categories, first(v.categories), 2}},
        {true, {"unit", "Unit", K::Combo, v.units, first(v.units), 2}},
        {f.barcode, {"sku", "SKU / Barcode", K::Entry, {}, "", 2}},
        {true, {"reorder_level", "Reorder level", K::Entry, {}, "5", 2}},
        {true, {"supplier", "Supplier", K::Combo, suppliers, NO_SUPPLIER, 3}},
        {true, {"vat", "VAT applicable", K::Check, {}, "", 3}},
        {true, {"notes", "Notes", K::Entry, {}, "", 3}},
        {true, {"kind", "Type", K::Combo, v.kinds, v.default_kind, 3}},
        {f.expiry, {"batch_no", "Batch / Lot no.", K::Entry, {}, "", 4}},
        {f.expiry, {"expiry_date", "Expiry date", K::Date, {}, "", 4}},
        {f.services, {"commission_pct", "Commission % (services)", K::Entry, {}, "0", 4}},
        {pharmacy, {"generic_name", "Generic name (INN)", K::Entry, {}, "", 5}},
        {pharmacy, {"brand_name", "Brand name", K::Entry, {}, "", 5}},
        {pharmacy, {"strength", "Strength (e.g. 500mg)", K::Entry, {}, "", 5}},
        {pharmacy, {"formulation", "Formulation", K::Entry, {}, "", 5}},
        {pharmacy, {"drug_class", "Dispensing class", K::Combo, classes, "OTC", 6}},
        {pharmacy, {"nda_reg_no", "NDA reg. no.", K::Entry, {}, "", 6}},
        {pharmacy, {"pack_size", "Pack size", K::Entry, {}, "1", 6}},
        {pharmacy, {"sell_unit", "Sell unit (e.g. tablet)", K::Entry, {}, "", 6}},
        {pharmacy, {"cold_chain", "Cold-chain item", K::Check, {}, "", 7}},
    };
    AddFormShape shape;
    shape.title = v.service_business ? "Add a service or product" : "Add a product";
    for (const Shown& s : table)
        if (s.when) shape.fields.push_back(s.field);
    shape.service_hint = f.services;
    shape.medicine_heading = pharmacy;
    return shape;
}

// Undoes the shift by one: with two suppliers, index 2 gives suppliers[1], while 0, 3 and the -1
// of a combo without a choice give nullopt.
std::optional<std::int64_t> supplier_at(const AddProductView& v, int index) {
    if (index < 1 || index > static_cast<int>(v.suppliers.size())) return std::nullopt;
    return v.suppliers[static_cast<std::size_t>(index - 1)].id;
}

}  // namespace duvarin::ui
