#include "core/reports/staff_performance.h"

#include <algorithm>

#include "core/store/db.h"

namespace duvarin {

namespace {

const char* const IN_RANGE =
    " FROM sales s WHERE COALESCE(s.voided, 0) = 0 "
    "AND s.sale_date BETWEEN ? AND ?";

}  // namespace

StaffPerformance staff_performance(const std::string& start, const std::string& end) {
    StaffPerformance out;
    Rows rows = q(std::string("SELECT ") + SALE_PERSON_SQL +
                      " AS person, COUNT(*) AS clients, "
                      "COALESCE(SUM(s.total), 0) AS revenue, "
                      "COALESCE(SUM(s.commission), 0) AS commission, "
                      "COALESCE(SUM((SELECT SUM(i.qty) FROM sale_items i "
                      "WHERE i.sale_id = s.id)), 0) AS items" +
                      IN_RANGE + " GROUP BY person ORDER BY person = '', person",
                  {start, end});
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
