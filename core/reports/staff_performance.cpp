#include "core/reports/staff_performance.h"

#include <algorithm>

#include "core/sales/returns_in_range.h"
#include "core/store/db.h"

namespace duvarin {

namespace {

const char* const IN_RANGE =
    " FROM sales s WHERE COALESCE(s.voided, 0) = 0 "
    "AND s.sale_date BETWEEN ? AND ?";

}  // namespace

StaffPerformance staff_performance(const std::string& start, const std::string& end) {
    StaffPerformance out;
    // A return lowers its sale's person's takings and units on the day it is made; the
    // commission earned on the sale stays theirs.
    Rows rows = q(std::string("SELECT person, SUM(client) AS clients, TOTAL(revenue) AS revenue, "
                              "TOTAL(commission) AS commission, TOTAL(items) AS items FROM (") +
                      "SELECT " + SALE_PERSON_SQL +
                      " AS person, 1 AS client, s.total AS revenue, s.commission AS commission, "
                      "(SELECT TOTAL(i.qty) FROM sale_items i WHERE i.sale_id = s.id) AS items" +
                      IN_RANGE + " UNION ALL SELECT COALESCE(" + of_returned_sale(SALE_PERSON_SQL) +
                      ", ''), 0, -r.total, 0, -(SELECT TOTAL(ri.qty) FROM return_items ri "
                      "WHERE ri.return_id = r.id) FROM returns r "
                      "WHERE r.return_date BETWEEN ? AND ?) GROUP BY person "
                      "ORDER BY person = '', person",
                  {start, end, start, end});
    for (const Row& r : rows) {
        const bool nobody = r.text("person").empty();
        out.rows.push_back({nobody ? NO_CASHIER : r.text("person"), r.integer("clients"),
                            r.real("revenue"), r.real("commission"), r.real("items"), nobody});
    }
    std::stable_sort(out.rows.begin(), out.rows.end(), [](const StaffRow& a, const StaffRow& b) {
        if (a.revenue != b.revenue) return a.revenue > b.revenue;
        return a.clients > b.clients;
    });

    StaffTotals& t = out.totals;
    t.people = static_cast<std::int64_t>(out.rows.size());
    for (const auto& r : out.rows) {
        t.clients += r.clients;
        t.items += r.items;
        t.revenue += r.revenue;
        t.commission += r.commission;
    }
    if (!out.rows.empty()) t.top = out.rows.front().person;
    return out;
}

CommissionReport commission_report(const std::string& start, const std::string& end) {
    CommissionReport out;
    Rows rows = q(std::string("SELECT ") + SALE_PERSON_SQL +
                      " AS person, COUNT(*) AS sales, COALESCE(SUM(s.total), 0) AS revenue, "
                      "COALESCE(SUM(s.commission), 0) AS commission" +
                      IN_RANGE +
                      " AND s.commission > 0 GROUP BY person "
                      "ORDER BY commission DESC, person",
                  {start, end});
    for (const Row& r : rows) {
        const bool nobody = r.text("person").empty();
        out.rows.push_back({nobody ? NO_CASHIER : r.text("person"), r.integer("sales"),
                            r.real("revenue"), r.real("commission"), nobody});
        out.total += r.real("commission");
    }
    return out;
}

}  // namespace duvarin
