/*
 * These helpers put products and users straight into the test database and read back stock and row
 * counts, so a test can set up a shop in a few lines.
 */
#include "tests/support/shop.h"

#include "core/accounts/users.h"
#include "core/store/db.h"

namespace duvarin::testing {

std::int64_t add_product(const NewProduct& p) {
    // The result of the insert is the new row's id. An empty sku is stored as NULL, not as empty
    // text.
    return *ex("INSERT INTO products(name, selling_price, stock_qty, cost_price, kind, "
               "commission_pct, vat_applicable, sku, unit, active) VALUES(?,?,?,?,?,?,?,?,?,1)",
               {p.name, p.price, p.stock, p.cost, p.kind, p.commission_pct, p.vat ? 1 : 0,
                p.sku.empty() ? Value() : Value(p.sku), p.unit});
}

CartLine line_for(std::int64_t product_id, double qty) {
    // The product must exist, because the row is used without a check.
    auto r = q1("SELECT * FROM products WHERE id=?", {product_id});
    return make_product_line(product_id, r->text("name"), r->text("unit"), qty,
                             r->real("selling_price"), r->integer("vat_applicable") != 0,
                             r->text("drug_class"), r->text("generic_name"));
}

double stock_of(std::int64_t product_id) {
    return q1("SELECT stock_qty FROM products WHERE id=?", {product_id})->real("stock_qty");
}

std::int64_t count_rows(const std::string& table, const std::string& where) {
    return q1("SELECT COUNT(*) AS n FROM " + table + " WHERE " + where)->integer("n");
}

Approval manager_approval(const std::string& name) {
    // The password follows from the name, so a later call for the same user returns the one the
    // account was made with.
    const std::string password = "approve-" + name;
    if (!q1("SELECT 1 FROM users WHERE username = ?", {name}))
        add_user(name, password, "", "Manager");
    return {name, password};
}

}  // namespace duvarin::testing
