/*
 * Reads the active products once, in id order, and builds the page's figures, category names and
 * expiry notes from that one set of rows. Totals, the low-stock count and the categories are
 * gathered as rows stream in; sorting follows, and the expiry notes come after it, so they stand
 * in list order. The view takes the rows last, because the steps before still use them. Restocking
 * and deactivating write to the store and leave a view already loaded as it was.
 */
#include "core/inventory/product_list.h"

#include <algorithm>
#include <set>

#include "core/sales/stock.h"
#include "core/store/clock.h"
#include "core/store/dates.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/profile.h"
#include "core/store/row_stream.h"
#include "core/store/text.h"

namespace duvarin {

namespace {
constexpr int kSoonDays = 60;
}  // namespace

ProductsView load_products_view() {
    ProductsView v;
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    v.expiry_feature = features().expiry;
    // One query for the whole list: a big catalogue must not cost a read per row. Rows are
    // streamed by position and sorted here, both far quicker on 100,000 rows.
    const int today = *read_date(clock::today());
    auto rows = std::make_shared<std::vector<ProductListRow>>();
    std::set<std::string> categories;
    q_each("SELECT p.id, p.name, p.category, p.unit, p.kind, p.selling_price, "
           "p.cost_price, p.stock_qty, p.reorder_level, p.expiry_date, s.name "
           "FROM products p LEFT JOIN suppliers s ON s.id = p.supplier_id "
           "WHERE p.active = 1 ORDER BY p.id",
           {}, [&](const RowCursor& r) {
               ProductListRow p;
               p.id = r.integer(0);
               p.name = r.text(1);
               p.category = trimmed(r.text(2));
               p.unit = r.text(3);
               p.kind = r.text(4);
               if (p.kind.empty()) p.kind = "Product";
               p.price = r.real(5);
               p.cost = r.real(6);
               p.stock = r.real(7);
               p.reorder = r.real(8);
               p.expiry_date = r.text(9);
               p.supplier = r.text(10);

               // Services count in both totals too; a stock of -2 at cost 5 takes 10 off.
               v.stock_at_cost += p.cost * p.stock;
               v.stock_at_selling += p.price * p.stock;
               // low() compares the figures alone, so services are kept out here: one with stock 0
               // and level 0 would otherwise count as low.
               if (p.kind != "Service" && p.low()) ++v.low_stock;
               if (!p.category.empty()) categories.insert(p.category);
               // The move may empty p, so everything read from it comes before.
               rows->push_back(std::move(p));
           });
    // By category, then name; equal ones keep the order they were added in.
    std::stable_sort(rows->begin(), rows->end(), [](const ProductListRow& a, const ProductListRow& b) {
        // compare() gives 0 for equal categories, and only then does the name decide; products
        // without a category come first.
        if (int c = a.category.compare(b.category)) return c < 0;
        return a.name < b.name;
    });
    if (v.expiry_feature)
        for (const ProductListRow& p : *rows) {
            if (p.expiry_date.empty()) continue;
            // Ten characters hold YYYY-MM-DD, so a time stored after the date is ignored here,
            // while the note shows the stored text in full.
            auto day = read_date(std::string_view(p.expiry_date).substr(0, 10));
            if (!day) continue;  // not a date: no note rather than a wrong one
            // Days from today: 0 and 60 are soon, 61 gets no note, -1 is expired.
            const int left = *day - today;
            if (left < 0)
                v.expired.push_back(p.name + " (" + p.expiry_date + ")");
            else if (left <= kSoonDays)
                v.expiring_soon.push_back(p.name + " (" + p.expiry_date + ")");
        }
    v.categories.assign(categories.begin(), categories.end());
    v.rows = std::move(rows);
    return v;
}

bool restock_product(std::int64_t product_id, std::string_view typed_qty) {
    const TypedAmount qty = read_typed_amount(typed_qty);
    if (qty.kind == TypedAmount::NotANumber)
        throw UserError("Restock quantity must be a number.");
    if (qty.kind == TypedAmount::Negative)
        throw UserError("Restock quantity cannot be negative.");
    if (qty.kind == TypedAmount::Blank || qty.value <= 0) return false;
    if (is_pharmacy())
        add_batch(product_id, qty.value, "", std::nullopt, 0.0, std::nullopt, "Restock");
    else
        add_stock(product_id, qty.value, "Purchase / Receiving", "Restock");
    return true;
}

void deactivate_product(std::int64_t product_id) {
    // An id that matches no product changes nothing and raises no error.
    ex("UPDATE products SET active = 0 WHERE id = ?", {product_id});
}

}  // namespace duvarin
