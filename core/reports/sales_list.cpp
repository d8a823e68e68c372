#include "core/reports/sales_list.h"

#include "core/store/export_amount.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/text.h"

namespace duvarin {

SalesList sales_list(const std::string& from, const std::string& to) {
    SalesList list;
    list.currency = get_setting("currency", DEFAULT_CURRENCY);
    // Columns by position: a busy month is thousands of rows.
    Rows found = q("SELECT id, sale_date, sale_ref, customer_name, total, payment_method, "
                   "served_by, voided FROM sales WHERE sale_date >= ? AND sale_date <= ? "
                   "ORDER BY id DESC",
                   {trimmed(from), trimmed(to)});
    auto rows = std::make_shared<std::vector<SalesListRow>>();
    rows->reserve(found.size());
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
        if (s.voided) {
            ++list.voided_count;
            list.voided_total += s.total;
        } else {
            list.total += s.total;
        }
        rows->push_back(std::move(s));
    }
    list.rows = std::move(rows);
    return list;
}

std::vector<std::vector<std::string>> sales_export_rows(const SalesList& list) {
    std::vector<std::vector<std::string>> out;
    if (!list.rows) return out;
    out.reserve(list.rows->size());
    for (const SalesListRow& s : *list.rows)
        out.push_back({s.date, s.ref, s.customer, export_amount(s.total), s.method, s.served_by,
                       s.voided ? "VOIDED" : ""});
    return out;
}

}  // namespace duvarin
