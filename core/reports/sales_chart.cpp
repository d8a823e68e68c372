/*
 * Turns a day range into chart points of sales and gross profit. sales_chart picks the path: equal
 * start and end go through hourly, anything else through daily. Both collect sales, returns and
 * goods cost into a map keyed by the point's text, so a bucket found by only one of the queries
 * still gets an entry. The map is then laid over a full run of hours or days, with zeros where it
 * has nothing, and point turns each entry into the two plotted values.
 */
#include "core/reports/sales_chart.h"

#include <chrono>
#include <cstdio>
#include <map>

#include "core/sales/goods_sold.h"
#include "core/store/dates.h"
#include "core/store/db.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

constexpr int kMostDays = 3660;

// Counts days from the Unix epoch. The text must match the day keys of daily exactly, zero padding
// included, or the lookup in sales_chart misses; the buffer fits ten characters and the
// terminator.
std::string day_text(int days) {
    std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    char out[11];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return out;
}

struct Sums {
    double sales = 0;
    double cost = 0;  // the "Sale" and "Return" movements' signed sum: negative when selling
};

// Cost of goods of each day (or hour), same rule as goods_sold_cost.
std::string cost_sql(const char* bucket, const char* days) {
    // Both arguments are pieces of SQL, not values: the days condition keeps its ? for the caller
    // to bind. Goods are priced at the product's cost_price as it stands when the chart is read.
    return std::string("SELECT ") + bucket +
           " AS b, TOTAL(sa.qty * p.cost_price) AS c FROM stock_adjustments sa "
           "JOIN products p ON p.id = sa.product_id WHERE sa.adj_type IN ('Sale', 'Return') AND " +
           days + " AND " + NOT_A_VOIDED_SALE_MOVEMENT + " GROUP BY b";
}

std::map<std::string, Sums> daily(const std::string& start, const std::string& end) {
    std::map<std::string, Sums> by_day;
    // Days from the running totals (sale_totals.h); one day's hours from its sales below.
    for (const Row& r : q("SELECT day AS b, TOTAL(total) AS s FROM sale_day_totals "
                          "WHERE voided = 0 AND day BETWEEN ? AND ? GROUP BY day "
                          "HAVING SUM(n) > 0",
                          {start, end}))
        by_day[r.text("b")].sales = r.real("s");
    // A day with returns but no sales gets its entry here and goes below zero.
    for (const Row& r : q("SELECT return_date AS b, TOTAL(total) AS s FROM returns "
                          "WHERE return_date BETWEEN ? AND ? GROUP BY return_date",
                          {start, end}))
        by_day[r.text("b")].sales -= r.real("s");
    // Assigned, not added, so it counts on one row a day in cost_day_totals.
    for (const Row& r : q("SELECT day AS b, cost AS c FROM cost_day_totals "
                          "WHERE day BETWEEN ? AND ?",
                          {start, end}))
        by_day[r.text("b")].cost = r.real("c");
    return by_day;
}

// Sales keep their moment since they were stamped at completion; an older sale takes the
// moment of its first goods movement. The hour is "" when neither exists.
std::map<std::string, Sums> hourly(const std::string& day) {
    std::map<std::string, Sums> by_hour;
    // Characters 12 and 13 of a "YYYY-MM-DD HH:MM" moment are the hour, so these keys line up with
    // the "00" to "23" built in sales_chart.
    for (const Row& r :
         q("SELECT COALESCE(substr(s.created_at, 12, 2), "
           "(SELECT substr(MIN(sa.created_at), 12, 2) FROM stock_adjustments sa "
           "WHERE sa.adj_type = 'Sale' AND sa.adj_date = s.sale_date "
           "AND sa.notes = 'Sale ' || s.sale_ref), '') AS b, TOTAL(s.total) AS s "
           "FROM sales s WHERE s.voided = 0 AND s.sale_date = ? GROUP BY b",
           {day}))
        by_hour[r.text("b")].sales += r.real("s");
    for (const Row& r : q("SELECT COALESCE(substr(created_at, 12, 2), '') AS b, TOTAL(total) AS s "
                          "FROM returns WHERE return_date = ? GROUP BY b",
                          {day}))
        by_hour[r.text("b")].sales -= r.real("s");
    for (const Row& r :
         q(cost_sql("COALESCE(substr(sa.created_at, 12, 2), '')", "sa.adj_date = ?"), {day}))
        by_hour[r.text("b")].cost += r.real("c");
    return by_hour;
}

ChartPoint point(const std::string& at, const Sums& s) {
    // Cost is added because it is already negative when selling: sales 1000 and cost -600 give
    // gross 400. An hour with only a return of 50 whose goods cost 30 gives -50 + 30 = -20.
    return {at, s.sales, s.sales + s.cost};
}

}  // namespace

SalesChart sales_chart(const std::string& start, const std::string& end) {
    ReadSnapshot snapshot;
    SalesChart chart;
    if (start == end) {
        chart.hourly = true;
        std::map<std::string, Sums> by_hour = hourly(start);
        for (int h = 0; h < 24; ++h) {
            char at[3];
            std::snprintf(at, sizeof at, "%02d", h);
            auto it = by_hour.find(at);
            chart.points.push_back(point(at, it == by_hour.end() ? Sums{} : it->second));
            // Hours already plotted leave the map, so what remains after the loop is the sales
            // under no real hour, and the sum below cannot count a plotted one twice.
            if (it != by_hour.end()) by_hour.erase(it);
        }
        for (const auto& [hour, sums] : by_hour) chart.untimed_sales += sums.sales;
        return chart;
    }
    std::map<std::string, Sums> by_day = daily(start, end);
    auto from = read_date(start), to = read_date(end);
    // The difference is one less than the number of points, so a range of exactly kMostDays days
    // still gets every day.
    if (from && to && *from <= *to && *to - *from < kMostDays) {
        for (int d = *from; d <= *to; ++d) {
            std::string at = day_text(d);
            auto it = by_day.find(at);
            chart.points.push_back(point(at, it == by_day.end() ? Sums{} : it->second));
        }
        return chart;
    }
    // Reached for text that is not a date, a reversed range or one too long to fill in. Only days
    // with entries are plotted, in the map's key order.
    for (const auto& [day, sums] : by_day) chart.points.push_back(point(day, sums));
    return chart;
}

}  // namespace duvarin
