/*
 * Loads the active products to count against in one query, and separately turns typed counts into
 * id and number pairs without writing any stock.
 */
#include "core/inventory/stock_take_view.h"

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/number_text.h"

namespace duvarin {

StockTakeView load_stock_take_view() {
    StockTakeView v;
    const Rows rows = q("SELECT id, name, stock_qty, unit FROM products WHERE active=1 "
                        "ORDER BY category, name");
    v.rows.reserve(rows.size());
    for (const Row& r : rows)
        v.rows.push_back({r.integer("id"), r.text("name"), r.real("stock_qty", 0.0),
                          r.text("unit")});
    return v;
}

std::vector<std::pair<std::int64_t, double>> read_counts(const std::vector<TypedCount>& typed) {
    std::vector<std::pair<std::int64_t, double>> out;
    for (const TypedCount& t : typed) {
        const TypedAmount n = read_typed_amount(t.text);
        // The first negative entry ends the whole read, so the caller gets no partial list.
        if (n.kind == TypedAmount::Negative)
            throw UserError("The count for '" + t.name + "' cannot be negative.");
        // Entries are not merged: a product typed twice gives two pairs, in typed order.
        if (n.kind == TypedAmount::Amount) out.emplace_back(t.product_id, n.value);
    }
    return out;
}

}  // namespace duvarin
