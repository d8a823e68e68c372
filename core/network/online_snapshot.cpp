/*
 * Builds the figures for one dashboard push as a JSON object, reading sales, returns, items,
 * stock, cash-up and staff in separate queries and leaving voided sales out of the sales figures.
 * Returns come off in two ways: less subtracts them from the day's and month's sums after the
 * queries, while items and staff take them in as negative rows inside the SQL.
 */
#include "core/network/online_snapshot.h"

#include "core/sales/returns_in_range.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/payment_method.h"

namespace duvarin {

namespace {
WireJson objects(const Rows& rows) {
    return rows_to_wire(rows);
}

std::string takings_sum(Takings t) {
    return report_takings_sum_sql(t, "COALESCE(SUM(CASE WHEN {} THEN total END), 0)", "0");
}

// A figure less what the day's returns took off it; as it was read when they took nothing.
WireJson less(const Value& figure, double taken) {
    // With nothing taken the value goes out as it was read, so a whole number stays one; otherwise
    // 120 less 20.5 gives 99.5.
    return taken == 0 ? value_to_wire(figure) : WireJson(figure.real(0.0) - taken);
}

// Who a sale (or a return, through its sale) counts for on the dashboard.
constexpr const char* kPerson =
    "CASE WHEN COALESCE(staff, '') <> '' THEN staff "
    "WHEN COALESCE(served_by, '') <> '' THEN served_by ELSE '-' END";
}  // namespace

OnlineSnapshot build_online_snapshot() {
    const std::string today = clock::today();
    // The first seven characters are year and month, matched against the same part of the stored
    // dates.
    const std::string month = today.substr(0, 7);

    auto day =
        q1(std::string("SELECT COALESCE(SUM(total), 0) AS sales_total, COUNT(*) AS tx_count, ") +
           takings_sum(Takings::Cash) + " AS cash, " + takings_sum(Takings::MobileMoney) +
           " AS momo FROM sales WHERE sale_date=? AND voided=0",
           {today});
    auto month_total =
        q1("SELECT COALESCE(SUM(total), 0) AS t FROM sales "
           "WHERE substr(sale_date, 1, 7)=? AND voided=0",
           {month});
    // Returns count on their own day: today's come off today's and this month's figures.
    auto back =
        q1("SELECT TOTAL(total) AS total, "
           "TOTAL(CASE WHEN return_date=? THEN total END) AS today, "
           "TOTAL(CASE WHEN return_date=? AND refund_method=? THEN refund END) AS cash, "
           "TOTAL(CASE WHEN return_date=? AND refund_method=? THEN refund END) AS momo, "
           "COUNT(CASE WHEN return_date=? THEN 1 END) AS today_n "
           "FROM returns WHERE substr(return_date, 1, 7)=?",
           {today, today, label_of(PaymentMethod::Cash), today,
            label_of(PaymentMethod::MobileMoney), today, month});
    // Sold and returned lines become plus and minus rows summed by name: 3 sold and 1 returned
    // shows 2. HAVING drops names whose returns reach or pass their sales, with 1e-9 absorbing
    // rounding in fractional quantities.
    Rows top =
        q("SELECT name, TOTAL(qty) AS qty, TOTAL(revenue) AS revenue FROM ("
          "SELECT si.product_name AS name, si.qty AS qty, si.line_total AS revenue "
          "FROM sale_items si JOIN sales s ON s.id = si.sale_id "
          "WHERE s.sale_date=? AND s.voided=0 UNION ALL "
          "SELECT ri.product_name, -ri.qty, -ri.line_total FROM return_items ri "
          "JOIN returns r ON r.id = ri.return_id WHERE r.return_date=?) "
          "GROUP BY name HAVING TOTAL(qty) > 1e-9 ORDER BY revenue DESC, name LIMIT 5",
          {today, today});
    // A blank or null kind counts as Product, so only services are left out; stock equal to the
    // reorder level is already low.
    Rows low =
        q("SELECT name, stock_qty AS stock, COALESCE(unit, '') AS unit, "
          "reorder_level AS reorder FROM products "
          "WHERE active=1 AND COALESCE(NULLIF(kind, ''), 'Product') <> 'Service' "
          "AND stock_qty <= reorder_level ORDER BY stock_qty, id LIMIT 8");
    // With several cash-ups for the day, the highest id wins.
    auto cashup =
        q1("SELECT expected_cash AS expected, counted_cash AS counted, variance "
           "FROM cash_ups WHERE business_date=? ORDER BY id DESC LIMIT 1",
           {today});
    // A return adds 0 clients and a negative amount to the person of its sale: a sale of 50 and a
    // return of 20 today give 1 client and 30. Someone with only returns today shows 0 clients and
    // a negative revenue.
    Rows staff =
        q(std::string("SELECT person, SUM(client) AS clients, TOTAL(amount) AS revenue, "
                      "TOTAL(commission) AS commission FROM (SELECT ") +
              kPerson +
              " AS person, 1 AS client, total AS amount, commission "
              "FROM sales WHERE sale_date=? AND voided=0 UNION ALL SELECT COALESCE(" +
              of_returned_sale(kPerson) +
              ", '-'), 0, -r.total, 0 FROM returns r WHERE r.return_date=?) "
              "GROUP BY person ORDER BY revenue DESC, person LIMIT 6",
          {today, today});

    OnlineSnapshot s = WireJson::object();
    s["date"] = today;
    // day, month_total and back are aggregates without GROUP BY, which give one row even when
    // nothing matches, so they are used unchecked; cashup may have no row and is tested.
    s["sales_total"] = less(day->get("sales_total"), back->real("today"));
    s["tx_count"] = value_to_wire(day->get("tx_count"));
    s["cash"] = less(day->get("cash"), back->real("cash"));
    s["momo"] = less(day->get("momo"), back->real("momo"));
    s["month_total"] = less(month_total->get("t"), back->real("total"));
    s["top_items"] = objects(top);
    s["low_stock"] = objects(low);
    s["cashup"] = cashup ? objects({*cashup})[0] : WireJson();
    s["staff"] = objects(staff);
    s["returns_count"] = back->integer("today_n");
    s["returns_total"] = back->real("today");
    return s;
}

}  // namespace duvarin
