/*
 * Sums sales figures per person in two reports that draw on different sources. staff_performance
 * reads the per-day running totals, ranks the people and adds up the ranked rows;
 * commission_report goes to the sales themselves and keeps those that earned a commission. Both
 * group sales that name nobody under an empty person and label it only when building the row.
 */
#include "core/reports/staff_performance.h"

#include <algorithm>

#include "core/store/db.h"

namespace duvarin {

namespace {

// Shared tail of a sales query: the caller binds start, then end, and may append further AND
// conditions. A missing voided mark counts as not voided.
const char* const IN_RANGE =
    " FROM sales s WHERE COALESCE(s.voided, 0) = 0 "
    "AND s.sale_date BETWEEN ? AND ?";

}  // namespace

StaffPerformance staff_performance(const std::string& start, const std::string& end) {
    StaffPerformance out;
    // A return lowers its sale's person's takings and units on the day it is made; the
    // commission earned on the sale stays theirs.
    // From the running totals (sale_totals.h): a few rows a day, however many sales.
    Rows rows = q("SELECT person, SUM(clients) AS clients, TOTAL(revenue) AS revenue, "
                  "TOTAL(commission) AS commission, TOTAL(items) AS items FROM person_day_totals "
                  "WHERE day BETWEEN ? AND ? GROUP BY person HAVING SUM(entries) > 0 "
                  "ORDER BY person = '', person",
                  {start, end});
    for (const Row& r : rows) {
        const bool nobody = r.text("person").empty();
        out.rows.push_back({nobody ? NO_CASHIER : r.text("person"), r.integer("clients"),
                            r.real("revenue"), r.real("commission"), r.real("items"), nobody});
    }
    // The query delivers people by name with the nameless group last, and the stable sort keeps
    // that order between rows equal in both revenue and clients.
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
    // Depends on the sort above; with no rows, top keeps its "-".
    if (!out.rows.empty()) t.top = out.rows.front().person;
    return out;
}

CommissionReport commission_report(const std::string& start, const std::string& end) {
    CommissionReport out;
    // Revenue here covers only the sales with a commission above zero, and returns are not taken
    // off it, so it can differ from the same person's revenue in staff_performance.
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
