/*
 * Values each active product at cost and at selling price, adding up both totals in the same pass,
 * then sorts the rows and shares them read-only. The export turns those finished rows into text
 * without querying again.
 */
#include "core/reports/inventory_valuation.h"

#include <algorithm>

#include "core/store/export_amount.h"
#include "core/store/db.h"
#include "core/store/money.h"

namespace duvarin {

double margin_pct(double cost, double sell) {
    if (sell == 0) return 0;
    // A cost of 15 and a price of 16 give 6.25, a tie that rounds to the even 6.2. A cost above
    // the price gives a negative margin.
    return round_half_even((sell - cost) / sell * 100, 1);
}

InventoryValuation inventory_valuation() {
    InventoryValuation v;
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    // Sorted here rather than by the query: far quicker on 100,000 products.
    Rows found = q("SELECT name, category, unit, stock_qty, cost_price, selling_price "
                   "FROM products WHERE active = 1 ORDER BY id");
    auto rows = std::make_shared<std::vector<ValuationRow>>();
    rows->reserve(found.size());
    // Cells are read by position, so these indexes must follow the SELECT list.
    for (const Row& r : found) {
        ValuationRow p;
        p.name = r.at(0).text();
        p.category = r.at(1).text();
        p.unit = r.at(2).text();
        p.stock = r.at(3).real();
        p.cost = r.at(4).real();
        p.sell = r.at(5).real();
        p.cost_value = p.cost * p.stock;
        p.sell_value = p.sell * p.stock;
        p.margin_pct = margin_pct(p.cost, p.sell);
        v.at_cost += p.cost_value;
        v.at_selling += p.sell_value;
        rows->push_back(std::move(p));
    }
    // Products alike in category and name stay in id order, which the query set and the stable
    // sort keeps.
    std::stable_sort(rows->begin(), rows->end(), [](const ValuationRow& a, const ValuationRow& b) {
        if (int c = a.category.compare(b.category)) return c < 0;
        return a.name < b.name;
    });
    v.rows = std::move(rows);
    return v;
}

std::vector<std::vector<std::string>> inventory_export_rows(const InventoryValuation& v) {
    std::vector<std::vector<std::string>> out;
    // A default-made valuation has no rows pointer and exports as an empty list.
    if (!v.rows) return out;
    out.reserve(v.rows->size());
    for (const ValuationRow& p : *v.rows)
        out.push_back({p.name, p.category, p.unit, export_amount(p.stock), export_amount(p.cost),
                       export_amount(p.sell), export_amount(p.cost_value),
                       export_amount(p.sell_value), export_amount(p.margin_pct)});
    return out;
}

}  // namespace duvarin
