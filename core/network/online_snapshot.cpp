#include "core/network/online_snapshot.h"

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
}  // namespace

OnlineSnapshot build_online_snapshot() {
    const std::string today = clock::today();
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
    Rows top =
        q("SELECT si.product_name AS name, SUM(si.qty) AS qty, "
          "SUM(si.line_total) AS revenue FROM sale_items si "
          "JOIN sales s ON s.id = si.sale_id WHERE s.sale_date=? AND s.voided=0 "
          "GROUP BY si.product_name ORDER BY revenue DESC, name LIMIT 5",
          {today});
    Rows low =
        q("SELECT name, stock_qty AS stock, COALESCE(unit, '') AS unit, "
          "reorder_level AS reorder FROM products "
          "WHERE active=1 AND COALESCE(NULLIF(kind, ''), 'Product') <> 'Service' "
          "AND stock_qty <= reorder_level ORDER BY stock_qty, id LIMIT 8");
    auto cashup =
        q1("SELECT expected_cash AS expected, counted_cash AS counted, variance "
           "FROM cash_ups WHERE business_date=? ORDER BY id DESC LIMIT 1",
           {today});
    Rows staff =
        q("SELECT CASE WHEN COALESCE(staff, '') <> '' THEN staff "
          "WHEN COALESCE(served_by, '') <> '' THEN served_by ELSE '-' END AS person, "
          "COUNT(*) AS clients, COALESCE(SUM(total), 0) AS revenue, "
          "COALESCE(SUM(commission), 0) AS commission "
          "FROM sales WHERE sale_date=? AND voided=0 "
          "GROUP BY person ORDER BY revenue DESC, person LIMIT 6",
          {today});

    OnlineSnapshot s = WireJson::object();
    s["date"] = today;
    s["sales_total"] = value_to_wire(day->get("sales_total"));
    s["tx_count"] = value_to_wire(day->get("tx_count"));
    s["cash"] = value_to_wire(day->get("cash"));
    s["momo"] = value_to_wire(day->get("momo"));
    s["month_total"] = value_to_wire(month_total->get("t"));
    s["top_items"] = objects(top);
    s["low_stock"] = objects(low);
    s["cashup"] = cashup ? objects({*cashup})[0] : WireJson();
    s["staff"] = objects(staff);
    return s;
}

}  // namespace duvarin
