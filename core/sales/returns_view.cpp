/*
 * Reads what one day sold and took back, and works out what a return would give before it is made.
 * load_returns_view checks the typed day first, then reads both lists under one snapshot.
 * return_figures reads no table: it takes a sale already looked up and applies the same share_back
 * and refund_method_of as the return itself, so preview and return follow one arithmetic.
 */
#include "core/sales/returns_view.h"

#include <algorithm>
#include <map>

#include "core/store/dates.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/payment_method.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
double round2(double x) {
    return round_half_even(x, 2);
}
}  // namespace

ReturnsView load_returns_view(std::string_view typed_day) {
    const std::string day = trimmed(typed_day);
    if (!read_date(day)) throw UserError("Date must be a date like 2026-12-31.");
    // Lives to the end of the function: a return recorded between the two queries cannot appear in
    // the second list while its sale is still unmarked in the first.
    ReadSnapshot snapshot;
    ReturnsView v;
    v.day = day;
    for (const Row& r :
         q("SELECT s.sale_ref, s.customer_name, s.payment_method, s.total, s.voided, "
           "EXISTS(SELECT 1 FROM returns r WHERE r.sale_id = s.id) AS returned "
           "FROM sales s WHERE s.sale_date = ? ORDER BY s.id DESC",
           {day}))
        v.sales.push_back({r.text("sale_ref"), r.text("customer_name"), r.text("payment_method"),
                           r.real("total", 0.0), r.integer("voided", 0) == 1,
                           r.integer("returned", 0) == 1});
    for (const Row& r : q("SELECT return_ref, sale_ref, customer_name, reason, total, refund, "
                          "refund_method FROM returns WHERE return_date = ? ORDER BY id DESC",
                          {day}))
        v.returns.push_back({r.text("return_ref"), r.text("sale_ref"), r.text("customer_name"),
                             r.text("reason"), r.real("total", 0.0), r.real("refund", 0.0),
                             r.text("refund_method")});
    v.currency = get_setting("currency", DEFAULT_CURRENCY);
    v.limit = return_limit();
    return v;
}

ReturnFigures return_figures(const ReturnableSale& sale, const std::vector<ReturnLine>& lines,
                             std::string_view refund_to) {
    // The same line twice counts as one quantity, as the return counts it.
    std::map<std::int64_t, double> asked;
    for (const ReturnLine& l : lines)
        if (l.qty > 0) asked[l.sale_item_id] += l.qty;
    double total = 0;
    ReturnFigures f;
    for (const ReturnableLine& l : sale.lines) {
        auto it = asked.find(l.sale_item_id);
        // A line id that is not on the sale is passed over here, where return_sale throws.
        if (it == asked.end() || l.sold <= 0) continue;
        // The 1e-9 absorbs the binary noise of fractional quantities.
        if (it->second > l.returnable() + 1e-9 && !f.too_many) f.too_many = l;
        total += share_back(l.value, l.sold, l.returned, it->second);
    }
    f.total = round2(total);
    f.debt_reduced = round2(std::min(f.total, sale.owed));
    // With goods worth 50.00 and 20.00 still owed, 20.00 comes off the debt and 30.00 is handed
    // back.
    f.refund = round2(f.total - f.debt_reduced);
    f.refund_method = refund_method_of(refund_to, sale.payment_method);
    return f;
}

}  // namespace duvarin
