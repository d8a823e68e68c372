/*
 * Merges the sales and returns of a day range into one newest-first list, with running totals, and
 * turns such a list into export rows. Both queries run under one snapshot and feed the same
 * temporary vector, whose entries carry the recording time needed for sorting; that time is
 * dropped when the rows move into the shared list. sales_export_rows works from the finished list
 * alone, so the file follows the order on screen.
 */
#include "core/reports/sales_list.h"

#include <algorithm>

#include "core/store/db.h"
#include "core/store/export_amount.h"
#include "core/store/money.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

struct Listed {
    SalesListRow row;
    std::string moment;  // when it was recorded; empty on sales recorded before that was kept
};

}  // namespace

SalesList sales_list(const std::string& from, const std::string& to) {
    ReadSnapshot snapshot;
    SalesList list;
    list.currency = get_setting("currency", DEFAULT_CURRENCY);
    const Params range = {trimmed(from), trimmed(to)};
    // Columns by position: a busy month is thousands of rows.
    Rows found = q("SELECT id, sale_date, sale_ref, customer_name, total, payment_method, "
                   "served_by, voided, created_at FROM sales "
                   "WHERE sale_date >= ? AND sale_date <= ? ORDER BY id DESC",
                   range);
    // Columns are read by position, so this order must keep step with the loop below. It mirrors
    // the sales query except at position 7, which holds the sale's reference instead of the voided
    // mark.
    Rows returns = q("SELECT id, return_date, return_ref, customer_name, total, refund_method, "
                     "served_by, sale_ref, created_at FROM returns "
                     "WHERE return_date >= ? AND return_date <= ? ORDER BY id DESC",
                     range);
    std::vector<Listed> listed;
    listed.reserve(found.size() + returns.size());
    for (const Row& r : found) {
        SalesListRow s;
        s.id = r.at(0).integer();
        s.date = r.at(1).text();
        s.ref = r.at(2).text();
        s.customer = r.at(3).text();
        s.total = r.at(4).real();
        s.method = r.at(5).text();
        s.served_by = r.at(6).text();
        s.voided = r.at(7).integer() != 0;
        // A voided sale is still listed but adds only to the voided figures. Live sales of 200, a
        // voided one of 100 and a return of 50 end as total 150, voided_total 100 and
        // returns_total 50.
        if (s.voided) {
            ++list.voided_count;
            list.voided_total += s.total;
        } else {
            list.total += s.total;
        }
        // The row is moved away here, so its total must be added up before this.
        listed.push_back({std::move(s), r.at(8).text()});
    }
    for (const Row& r : returns) {
        SalesListRow s;
        s.id = r.at(0).integer();
        s.date = r.at(1).text();
        s.ref = r.at(2).text();
        s.customer = r.at(3).text();
        // Subtracting from 0.0 rather than negating keeps a return of nothing at 0 instead of -0.
        s.total = 0.0 - r.at(4).real();
        s.method = r.at(5).text();
        s.served_by = r.at(6).text();
        s.is_return = true;
        s.return_of = r.at(7).text();
        ++list.returns_count;
        // The row's total is already negative: for a return of 50, subtracting -50 raises
        // returns_total by 50, while adding it below lowers the takings by 50.
        list.returns_total -= s.total;
        list.total += s.total;
        listed.push_back({std::move(s), r.at(8).text()});
    }
    // Returns take their place among the sales by day and time; sales alone stay by id.
    if (!returns.empty())
        std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
            if (a.row.date != b.row.date) return a.row.date > b.row.date;
            // An empty moment compares lowest, so untimed entries end their day. Equal ones keep
            // the order they were added in: sales before returns, higher ids first.
            return a.moment > b.moment;
        });
    auto rows = std::make_shared<std::vector<SalesListRow>>();
    rows->reserve(listed.size());
    for (Listed& l : listed) rows->push_back(std::move(l.row));
    list.rows = std::move(rows);
    return list;
}

std::vector<std::vector<std::string>> sales_export_rows(const SalesList& list) {
    std::vector<std::vector<std::string>> out;
    // A default-made SalesList has no rows vector at all, which exports as no rows.
    if (!list.rows) return out;
    out.reserve(list.rows->size());
    for (const SalesListRow& s : *list.rows)
        out.push_back({s.date, s.ref, s.customer, export_amount(s.total), s.method, s.served_by,
                       s.voided ? "VOIDED" : "", s.return_of});
    return out;
}

}  // namespace duvarin
