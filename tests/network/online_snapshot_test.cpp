/*
 * Fills a temporary store with sales, returns, products and cash-ups, then checks the JSON that
 * build_online_snapshot() makes from them for the owner's dashboard. The fixture's helpers insert
 * rows directly with SQL, so a test chooses each day, total and payment method itself, and a
 * sale's total need not match its lines. The fixed clock decides which rows count as today and as
 * this month, and the snapshot is built after the rows are in. Single figures are compared as
 * values, and lists mostly as exact text, which also pins their order and field names.
 */
#include "core/network/online_snapshot.h"

#include <gtest/gtest.h>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// The clock stands at 30 June 2026, so sales dated 2026-06-30 are today's, 2026-06-02 falls in the
// same month and 2026-05-31 in the one before.
class SnapshotTest : public StoreTest {
  protected:
    clock::FixedClock at_{"2026-06-30T18:00:00"};
    // Shared by sale() and returned(), so a number is used once per test whichever of them takes
    // it: two sales and then a return give S1, S2 and R3.
    int n_ = 0;

    // Gives back the id of the new row, which item() and returned() need to tie their own rows to
    // the sale. It stores no lines: without a call to item() the sale adds to the totals but to no
    // product in top_items.
    std::int64_t sale(const char* day, double total, const char* method, const char* served_by,
                      const char* staff = "", double commission = 0, int voided = 0) {
        return *ex(
            "INSERT INTO sales(sale_ref, sale_date, total, payment_method, served_by, staff, "
            "commission, voided) VALUES(?,?,?,?,?,?,?,?)",
            {"S" + std::to_string(++n_), day, total, method, served_by, staff, commission, voided});
    }
    void item(std::int64_t sale_id, const char* name, double qty, double line_total) {
        ex("INSERT INTO sale_items(sale_id, product_name, qty, line_total) VALUES(?,?,?,?)",
           {sale_id, name, qty, line_total});
    }
    // A return of one line of a sale, as return_sale records it.
    void returned(std::int64_t sale_id, const char* day, const char* name, double qty,
                  double value, const char* method) {
        // The value is stored both as the total and as the refund, so these returns are paid back
        // in full. The header row goes in first because the line below it needs its id.
        auto id = *ex("INSERT INTO returns(return_ref, return_date, sale_id, total, refund, "
                      "refund_method) VALUES(?,?,?,?,?,?)",
                      {"R" + std::to_string(++n_), day, sale_id, value, value, method});
        ex("INSERT INTO return_items(return_id, product_name, qty, line_total, refund) "
           "VALUES(?,?,?,?,?)",
           {id, name, qty, value, value});
    }
    // The unit is a Value and not text so that a test can pass nullptr and store a NULL unit.
    void product(const char* name, double stock, double reorder, Value unit, const char* kind,
                 int active = 1) {
        ex("INSERT INTO products(name, stock_qty, reorder_level, unit, kind, active) "
           "VALUES(?,?,?,?,?,?)",
           {name, stock, reorder, unit, kind, active});
    }
};

TEST_F(SnapshotTest, CarriesTodaysFiguresInOrder) {
    auto a = sale("2026-06-30", 6000, "Cash", "amina");
    item(a, "Soda", 2, 3000);
    item(a, "Bread", 1, 3000);
    // Has a staff name and no served_by, while the sale before it has the reverse. Both must
    // appear under "person" in the staff list.
    auto b = sale("2026-06-30", 4000, "cash / change", "", "Grace", 400);
    item(b, "Soda", 1, 1500);
    item(b, "Haircut", 1, 2500);
    auto c = sale("2026-06-30", 9000, "Mobile Money", "amina");
    item(c, "Sugar 1kg", 2, 9000);
    // Neither cash nor mobile money, so it shows in sales_total but not in the split: 10000 + 9000
    // leaves 2000 of the 21000 unaccounted for. With nobody named, it is listed under the person
    // "-".
    sale("2026-06-30", 2000, "Card", "");
    // The voided sale is far larger than the others, so if it leaked into any total, or its 60
    // Sodas into top_items, the figures would be plainly off.
    auto v = sale("2026-06-30", 99000, "Cash", "amina", "", 0, /*voided=*/1);
    item(v, "Soda", 60, 99000);
    sale("2026-06-02", 1000, "Cash", "tom");   // this month
    sale("2026-05-31", 50000, "Cash", "tom");  // last month

    // Two of these five are expected in low_stock. Soda (3 against 5) and Milk (1 against 2) are
    // below their reorder level, and Milk shows that a NULL unit is sent as "" and that an empty
    // kind still counts as goods. Bread has enough, Haircut is a service and Old stock is
    // inactive.
    product("Soda", 3, 5, "pcs", "Product");
    product("Milk", 1, 2, nullptr, "");
    product("Bread", 20, 5, "loaf", "Product");
    product("Haircut", 0, 5, "", "Service");
    product("Old stock", 0, 5, "pcs", "Product", /*active=*/0);
    // Two cash-ups on the same day: the snapshot must carry the later row (12000, 12500, 500), not
    // the first one or a sum. The third belongs to the day before.
    ex("INSERT INTO cash_ups(business_date, expected_cash, counted_cash, variance) VALUES"
       "('2026-06-30', 10000, 9000, -1000), ('2026-06-30', 12000, 12500, 500), "
       "('2026-06-29', 1, 1, 0)");

    OnlineSnapshot s = build_online_snapshot();
    std::vector<std::string> keys;
    for (auto it = s.begin(); it != s.end(); ++it) keys.push_back(it.key());
    // Compared as a sequence, so a key that moves fails the test as surely as one that is missing.
    // The order is not alphabetical, so the JSON type has to keep the order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"date", "sales_total", "tx_count", "cash", "momo",
                                              "month_total", "top_items", "low_stock", "cashup",
                                              "staff", "returns_count", "returns_total"}));
    EXPECT_EQ(s["date"], "2026-06-30");
    EXPECT_EQ(s["sales_total"], 21000.0);
    EXPECT_EQ(s["tx_count"], 4);
    EXPECT_EQ(s["cash"], 10000.0);  // "Cash" and "cash / change"
    EXPECT_EQ(s["momo"], 9000.0);
    // Today's 21000 and the 1000 of 2 June. The 50000 of 31 May stays out.
    EXPECT_EQ(s["month_total"], 22000.0);
    // Ordered by revenue, not by quantity: Sugar leads with 2 sold for 9000, ahead of Soda with 3
    // sold for 3000 + 1500 = 4500.
    EXPECT_EQ(
        wire_text(s["top_items"]),
        R"([{"name":"Sugar 1kg","qty":2.0,"revenue":9000.0},{"name":"Soda","qty":3.0,"revenue":4500.0},)"
        R"({"name":"Bread","qty":1.0,"revenue":3000.0},{"name":"Haircut","qty":1.0,"revenue":2500.0}])");
    EXPECT_EQ(
        wire_text(s["low_stock"]),
        R"([{"name":"Milk","stock":1.0,"unit":"","reorder":2.0},{"name":"Soda","stock":3.0,"unit":"pcs","reorder":5.0}])");
    EXPECT_EQ(wire_text(s["cashup"]), R"({"expected":12000.0,"counted":12500.0,"variance":500.0})");
    // Ordered by revenue too. The two sales of amina make 6000 + 9000 = 15000 and count as two
    // clients.
    EXPECT_EQ(wire_text(s["staff"]),
              R"([{"person":"amina","clients":2,"revenue":15000.0,"commission":0.0},)"
              R"({"person":"Grace","clients":1,"revenue":4000.0,"commission":400.0},)"
              R"({"person":"-","clients":1,"revenue":2000.0,"commission":0.0}])");
}

// Today's returns come off today's and this month's figures, whatever day their sale was;
// cash and momo lose the money given back that way.
TEST_F(SnapshotTest, TodaysReturnsComeOffTodaysFigures) {
    auto a = sale("2026-06-30", 6000, "Cash", "amina");
    item(a, "Soda", 2, 3000);
    item(a, "Bread", 1, 3000);
    auto b = sale("2026-06-02", 4000, "Mobile Money", "", "Grace");
    item(b, "Milk", 1, 4000);
    returned(a, "2026-06-30", "Soda", 1, 1500, "Cash");
    returned(b, "2026-06-30", "Milk", 1, 4000, "Mobile Money");
    returned(b, "2026-05-31", "Milk", 1, 900, "Cash");  // another month
    OnlineSnapshot s = build_online_snapshot();
    // 6000 sold today less the 1500 and 4000 given back today. The second return counts although
    // its sale was on 2 June.
    EXPECT_EQ(s["sales_total"], 500.0);
    // Returns do not lower the number of sales: the one sale of today still counts after part of
    // it came back.
    EXPECT_EQ(s["tx_count"], 1);
    EXPECT_EQ(s["cash"], 4500.0);
    // No mobile money came in today and 4000 went out, so the figure goes below zero and is not
    // cut off at it.
    EXPECT_EQ(s["momo"], -4000.0);
    // Both sales are in June, so 6000 + 4000 - 5500 = 4500. The return of 900 dated 31 May touches
    // neither this nor the returns figures.
    EXPECT_EQ(s["month_total"], 4500.0);
    EXPECT_EQ(s["returns_count"], 2);
    EXPECT_EQ(s["returns_total"], 5500.0);
    // Soda is left with 2 - 1 = 1 sold and 3000 - 1500 = 1500. Milk was only returned today, not
    // sold, and must not show up as a line with negative numbers.
    EXPECT_EQ(wire_text(s["top_items"]),
              R"([{"name":"Bread","qty":1.0,"revenue":3000.0},)"
              R"({"name":"Soda","qty":1.0,"revenue":1500.0}])");
    // A return is charged to the person who made the sale, so Grace appears with no clients today
    // and a revenue of -4000.
    EXPECT_EQ(wire_text(s["staff"]),
              R"([{"person":"amina","clients":1,"revenue":4500.0,"commission":0.0},)"
              R"({"person":"Grace","clients":0,"revenue":-4000.0,"commission":0.0}])");
}

TEST_F(SnapshotTest, ListsAreCutToTheirLengths) {
    // Each sale is worth one more than the last, from 1000 to 1007, so the order by revenue has no
    // ties and item7 must come first.
    for (int i = 0; i < 8; ++i) {
        std::string who = "staff" + std::to_string(i);
        auto id = sale("2026-06-30", 1000 + i, "Cash", who.c_str());
        item(id, ("item" + std::to_string(i)).c_str(), 1, 1000 + i);
    }
    // All ten are under their reorder level of 20, with stock from 0 to 9. The list is cut to
    // eight with the lowest stock first, so the cut drops the products that are least short.
    for (int i = 0; i < 10; ++i)
        product(("p" + std::to_string(i)).c_str(), i, 20, "pcs", "Product");
    OnlineSnapshot s = build_online_snapshot();
    EXPECT_EQ(s["top_items"].size(), 5u);
    EXPECT_EQ(s["top_items"][0]["name"], "item7");
    EXPECT_EQ(s["low_stock"].size(), 8u);
    EXPECT_EQ(s["low_stock"][0]["name"], "p0");
    EXPECT_EQ(s["staff"].size(), 6u);
}

TEST_F(SnapshotTest, ADayWithoutSalesSendsZerosAndEmptyLists) {
    // A voided sale is the only row, so the zeros also show that the figures leave it out, not
    // just that they cope with an empty table.
    sale("2026-06-30", 5000, "Cash", "amina", "", 0, /*voided=*/1);
    OnlineSnapshot s = build_online_snapshot();
    EXPECT_EQ(s["sales_total"], 0);
    EXPECT_EQ(s["tx_count"], 0);
    EXPECT_EQ(s["cash"], 0);
    EXPECT_EQ(s["momo"], 0);
    EXPECT_EQ(s["month_total"], 0);
    // The lists must be sent as [] and not as null, while a day without a cash-up sends null and
    // not an object of zeros.
    EXPECT_EQ(wire_text(s["top_items"]), "[]");
    EXPECT_EQ(wire_text(s["staff"]), "[]");
    EXPECT_TRUE(s["cashup"].is_null());
}

}  // namespace
}  // namespace duvarin
