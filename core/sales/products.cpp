/*
 * The till's look-ups come in two styles: the product search works in memory on rows handed to it
 * once, while the code look-up and the best sellers query the database on each call. A search
 * object therefore does not see later stock or price changes until it is rebuilt from new rows.
 */
#include "core/sales/products.h"

#include "core/store/db.h"
#include "core/store/text.h"

namespace duvarin {

Rows sellable_products() {
    return q("SELECT id, name, selling_price, stock_qty, unit, vat_applicable, generic_name, "
             "drug_class, kind FROM products WHERE active=1 AND (stock_qty > 0 OR kind='Service') "
             "ORDER BY name");
}

// haystack_[i] always belongs to rows_[i]; find() relies on that to return row indexes.
// Lower-casing once here leaves a plain substring test per keystroke.
ProductSearch::ProductSearch(Rows rows) : rows_(std::move(rows)) {
    haystack_.reserve(rows_.size());
    // Name and generic name in one string; the separator can't occur in typed text.
    for (const Row& r : rows_)
        haystack_.push_back(lower_ascii(r.text("name")) + '\x1f' + lower_ascii(r.text("generic_name")));
}

// Matches anywhere in either name, so "cet" finds "Paracetamol". Blank text yields 0 to n-1, so
// callers need no special case.
std::vector<std::size_t> ProductSearch::find(std::string_view text) const {
    std::string needle = lower_ascii(trimmed(text));
    std::vector<std::size_t> out;
    if (needle.empty()) {
        out.resize(rows_.size());
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = i;
        return out;
    }
    for (std::size_t i = 0; i < haystack_.size(); ++i)
        if (haystack_[i].find(needle) != std::string::npos) out.push_back(i);
    return out;
}

std::optional<Row> find_by_code(std::string_view code) {
    std::string c = trimmed(code);
    if (c.empty()) return std::nullopt;
    // Should several active products share a code, the lowest id wins, so a scan gives the same
    // one each time.
    return q1("SELECT * FROM products WHERE active=1 AND sku <> '' AND sku = ? COLLATE NOCASE "
              "ORDER BY id LIMIT 1",
              {c});
}

Rows top_sellers(int limit) {
    // SQLite takes a negative LIMIT as no limit at all, so such values stop here.
    if (limit <= 0) return {};
    const std::string columns =
        "SELECT p.id, p.name, p.selling_price, p.stock_qty, p.unit, p.vat_applicable, "
        "p.generic_name, p.drug_class, p.kind, ";
    const std::string on_sale = "p.active = 1 AND (p.stock_qty > 0 OR p.kind = 'Service')";
    // Used as it stands in the first query and under NOT EXISTS in the second, so no product
    // appears twice. INDEXED BY makes the first statement fail if the named index cannot serve it,
    // rather than quietly run slower.
    const std::string sold_live = "t.lines > 0 AND t.revenue > 1e-9";  // live lines, some takings
    // Straight down the kept ranking (revenue, then name) until `limit` are on sale.
    Rows sold = q(columns + "t.revenue AS rev FROM product_totals t INDEXED BY "
                  "idx_product_totals_rank JOIN products p ON p.id = t.product_id "
                  "WHERE " + sold_live + " AND " + on_sale +
                  " ORDER BY t.revenue DESC, t.name LIMIT ?",
                  {static_cast<std::int64_t>(limit)});
    // With a limit of 9 and 6 found, the next query asks for 3; its constant 0.0 keeps the rev
    // column in both sets.
    if (static_cast<int>(sold.size()) == limit) return sold;
    // A shop with few sales fills the rest with what has not sold, by name.
    for (Row& r : q(columns + "0.0 AS rev FROM products p WHERE " + on_sale + " AND NOT EXISTS "
                    "(SELECT 1 FROM product_totals t WHERE t.product_id = p.id AND " + sold_live + ") "
                    "ORDER BY p.name LIMIT ?",
                    {static_cast<std::int64_t>(limit - static_cast<int>(sold.size()))}))
        sold.push_back(std::move(r));
    return sold;
}

}  // namespace duvarin
