/*
 * Fills an empty database with a small sample shop by the same paths real trading uses. Products
 * are inserted first with zero stock and raised by add_stock; the sales then refer to them by name
 * through a map and go through complete_sale, followed by one expense, the setup flag and the
 * audit entry. The order matters, because a sale needs its products' ids and stock to be there
 * already. One transaction spans all of it.
 */
#include "core/maintenance/demo_shop.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/store/audit.h"
#include "core/sales/sale.h"
#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/payment_method.h"
#include "core/store/run_files.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

// Each line pairs a product name with a quantity. The name must match an entry of DEMO_PRODUCTS
// exactly, since seed_demo_shop looks it up by that text.
struct DemoSale {
    std::vector<std::pair<const char*, double>> lines;
    SaleDetails details;
};

// The paid amounts follow from DEMO_PRODUCTS and must change with its prices. Sale one is 2 x 4000
// + 2500 = 10500 and sale two 9500 + 2 x 5500 = 20500, both paid in full. Sale three is 8000 + 3 x
// 2200 = 14600 with 5000 paid, which leaves 9600 owing.
std::vector<DemoSale> demo_sales(const std::string& username) {
    return {
        {{{"Sugar 1kg", 2}, {"Bar soap", 1}},
         {.customer_name = "Walk-in", .method = label_of(PaymentMethod::Cash), .paid = 10500.0, .served_by = username}},
        {{{"Cooking oil 1L", 1}, {"Bread loaf", 2}},
         {.customer_name = "Walk-in",
          .method = label_of(PaymentMethod::MobileMoney),
          .paid = 20500.0,
          .served_by = username,
          .momo_provider = "MTN Mobile Money",
          .momo_ref = "DEMO123456"}},
        {{{"Rice 2kg", 1}, {"Milk 500ml", 3}},
         {.customer_name = "Demo Debtor",
          .method = label_of(PaymentMethod::Credit),
          .paid = 5000.0,
          .served_by = username}},
    };
}

// A line as the sample sales carry it: no VAT, no drug fields.
CartLine demo_line(std::int64_t id, const DemoProduct& p, double qty) {
    CartLine l;
    l.product_id = id;
    l.product_name = p.name;
    l.unit = p.unit;
    l.qty = qty;
    l.unit_price = p.selling_price;
    l.line_total = round_half_even(p.selling_price * qty, 2);
    return l;
}

}  // namespace

bool seed_demo_shop(const std::string& username) {
    require_own_database(
        "This till works on the Main till's data — open the demo shop sandbox instead, so the "
        "shop's records stay untouched.");
    // One transaction: a half-loaded sample would block a second try and need an erase.
    Transaction tx;
    // A single row in either table is enough to refuse, even a product that is no longer active.
    if (q1("SELECT 1 FROM sales LIMIT 1") || q1("SELECT 1 FROM products LIMIT 1"))
        throw UserError(
            "This till already has data — demo data would mix with real records. Use a fresh "
            "install, or erase data first (Settings).");

    set_setting("company_name", "Demo Shop — Kampala Fresh Mart");
    // A business type already chosen is kept, while the company name above is overwritten.
    if (get_setting("business_type", "").empty()) set_setting("business_type", "General Retail");

    // The pointers stay valid because DEMO_PRODUCTS has static storage.
    std::map<std::string, std::pair<std::int64_t, const DemoProduct*>> ids;
    for (const DemoProduct& p : DEMO_PRODUCTS) {
        std::int64_t id = *ex(
            "INSERT INTO products(sku, name, category, unit, cost_price, selling_price, stock_qty, "
            "reorder_level, vat_applicable, supplier_id, expiry_date, kind, commission_pct, "
            "active) "
            "VALUES('', ?, ?, ?, ?, ?, 0, 10, 0, NULL, NULL, 'Product', 0, 1)",
            {p.name, p.category, p.unit, p.cost_price, p.selling_price});
        // The insert above sets the stock to 0, so this call alone brings in the opening quantity;
        // setting it in both places would count it twice.
        add_stock(id, p.opening_stock, "Opening Stock", "Demo shop");
        ids[p.name] = {id, &p};
    }

    for (const DemoSale& sale : demo_sales(username)) {
        Cart cart;
        for (const auto& [name, qty] : sale.lines) {
            // A name missing from the map makes at() throw, which leaves the function before the
            // commit.
            const auto& [id, product] = ids.at(name);
            cart.push_back(demo_line(id, *product, qty));
        }
        complete_sale(cart, sale.details);
    }

    ex("INSERT INTO expenses(expense_date, category, vendor, description, subtotal, vat, total) "
       "VALUES(?, 'Transport', 'Boda', 'Stock collection', 8000, 0, 8000)",
       {clock::today()});
    set_setting("setup_done", "1");
    log_audit(username, "Demo data", "Sample shop loaded");
    tx.commit();
    return true;
}

}  // namespace duvarin
