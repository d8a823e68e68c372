// The whole operations the tills have always sent leave a client till as exactly one
// "/call" whose args follow the operation's signature, and do their work on the Main till.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/agency/float_accounts.h"
#include "core/agency/float_day.h"
#include "core/agency/float_txns.h"
#include "core/inventory/lots.h"
#include "core/inventory/movements.h"
#include "tests/network/lan_fixture.h"
#include "tests/network/recording_proxy.h"
#include "core/store/wire_json.h"
#include "core/reports/day_close.h"
#include "core/sales/cart_json.h"
#include "core/sales/debtors.h"
#include "core/sales/stock.h"
#include "core/sales/tabs.h"
#include "core/sales/void_sale.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
using nlohmann::json;

// Gives each test a shop with a part-paid credit sale, a cash sale, an open table and five float
// accounts, all written locally before the till turns client. The two sales leave 20 - 4 - 1 = 15
// sodas; the two on the open table stay in stock until it is settled.
class ForwardedCallsTest : public LanTest {
  protected:
    std::int64_t soda_ = 0, credit_sale_ = 0, cash_sale_ = 0, tab_ = 0, mtn_ = 0, airtel_ = 0;
    Approval boss_;

    void SetUp() override {
        LanTest::SetUp();
        soda_ = add_product({.name = "Soda", .price = 1500, .stock = 20});
        SaleDetails credit;
        credit.method = "Credit / Account";
        credit.customer_name = "Okello";
        credit.paid = 1000;
        complete_sale({line_for(soda_, 4)}, credit);  // owes 5,000
        // No WHERE is needed: this is the only sale so far.
        credit_sale_ = q1("SELECT id FROM sales")->integer("id");
        SaleDetails cash;
        cash.paid = 1500;
        complete_sale({line_for(soda_, 1)}, cash);
        // Relies on the two sales being written one after the other, with consecutive ids.
        cash_sale_ = credit_sale_ + 1;
        tab_ = open_tab("Table 4", {line_for(soda_, 2)}, "Table", "Joy");
        for (int id : {1, 2, 3, 4, 5})
            ex("INSERT INTO float_accounts(id, name, kind, balance, provider) VALUES(?, ?, "
               "'efloat', ?, 'MTN')",
               {id, "Line " + std::to_string(id), 10000 * id});
        mtn_ = 1;
        airtel_ = 2;
        ex("UPDATE float_accounts SET balance=500000 WHERE id=?", {cash_account_id()});
        boss_ = duvarin::testing::manager_approval("boss");
    }
};

// The cases share one shop and run in the order listed, so later figures depend on earlier cases.
// Moving, adding or dropping a case can change the references, stock and cash expected further
// down.
TEST_F(ForwardedCallsTest, EachGoesWholeWithItsArgumentsInSignatureOrder) {
    RecordingProxy proxy(port_);
    set_net_config("client", "127.0.0.1", proxy.port(), kToken);
    // The till is already a client here, so the line is built under a local scope; otherwise its
    // lookup could reach the proxy and be counted with the first case.
    CartLine two = [&] {
        LocalStoreScope local;
        return line_for(soda_, 2);
    }();

    // For each case the operation runs first, then its arguments are worked out and compared, and
    // last the check looks at the store.
    struct Case {
        const char* fn;
        std::function<void()> run;
        std::function<json()> args;
        std::function<void()> check;  // on the Main till
    } cases[] = {
        {"complete_sale",
         [&] {
             SaleDetails d;
             d.method = "Mobile Money";
             d.paid = 3000;
             d.served_by = "amina";
             d.momo_provider = "MTN";
             d.momo_ref = "TX1";
             SaleResult r = complete_sale({two}, d);
             // SetUp already used 001 and 002.
             EXPECT_EQ(r.ref, "S20260630-003");
             EXPECT_EQ(r.total, 3000);
         },
         [&] {
             // Details the caller left alone go out with their defaults, here "Walk-in" and a
             // discount of 0, so each later argument keeps its place.
             return json::array({cart_to_json_value({two}), "Walk-in", "Mobile Money", 3000,
                                 "amina", 0.0, "", "", "", "MTN", "TX1", ""});
         },
         [&] { EXPECT_EQ(count_rows("sales", "sale_ref='S20260630-003' AND momo_ref='TX1'"), 1); }},
        {"settle_tab",
         [&] {
             SettleDetails d;
             d.paid = 5000;
             d.served_by = "joy";
             // Two sodas cost 3,000, so 5,000 gives 2,000 change.
             EXPECT_EQ(settle_tab(tab_, d).change, 2000);
         },
         [&] {
             return json::array({tab_, "Cash", 5000, "joy", 0.0, "", ""});
         },
         [&] { EXPECT_EQ(count_rows("open_tabs"), 0); }},
        {"add_stock", [&] { add_stock(soda_, 5, "Purchase", "crate"); },
         [&] {
             return json::array({soda_, 5.0, "Purchase", "crate"});
         },
         [&] {
             EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Purchase' AND notes='crate'"), 1);
         }},
        {"add_batch",
         [&] { add_batch(soda_, 12, "B7", "2027-01-31", 800, std::nullopt, "Stock received"); },
         [&] {
             // The absent optional goes as null, not as an empty string or 0.
             return json::array(
                 {soda_, 12.0, "B7", "2027-01-31", 800.0, nullptr, "Stock received"});
         },
         [&] {
             EXPECT_EQ(
                 count_rows("product_batches",
                            "batch_no='B7' AND expiry_date='2027-01-31' AND qty_remaining=12"),
                 1);
         }},
        {"apply_stock_take",
         [&] {
             // Both entries are sent, but only the soda is counted in the result; 999 is not a
             // product this test added.
             EXPECT_EQ(apply_stock_take({{soda_, 3}, {999, 1}}, "amina"), 1);
         },
         [&] {
             return json::array(
                 {json::array({json::array({soda_, 3.0}), json::array({999, 1.0})}), "amina"});
         },
         [&] { EXPECT_EQ(stock_of(soda_), 3); }},
        {"void_sale", [&] { EXPECT_TRUE(void_sale(cash_sale_, "wrong item", boss_)); },
         [&] {
             // The approval goes whole to the Main till, which checks it.
             return json::array({cash_sale_, "wrong item", "boss", "approve-boss", ""});
         },
         [&] { EXPECT_EQ(stock_of(soda_), 4); }},
        {"record_cashup",
         [&] {
             CashUpResult r = record_cashup("2026-06-30", "Amina N", 10000, "16000", "", "amina");
             EXPECT_EQ(r.cash, 3000);  // the settled tab; the cash sale is voided by now
             // The opening 10,000 plus 3,000 in cash; the 16,000 counted is then 3,000 over. The
             // Mobile Money sale of 3,000 adds nothing to the cash figure.
             EXPECT_EQ(r.expected, 13000);
             EXPECT_EQ(r.variance, 3000);
         },
         [&] {
             // The counted cash travels as the text it was given in and becomes a number on the
             // Main till.
             return json::array({"2026-06-30", "Amina N", 10000, "16000", "", "amina"});
         },
         [&] { EXPECT_EQ(count_rows("cash_ups", "counted_cash=16000"), 1); }},
        {"record_debt_payment",
         [&] { EXPECT_EQ(record_debt_payment(credit_sale_, 4000, "Cash", "amina"), 1000); },
         [&] {
             return json::array({credit_sale_, 4000, "Cash", "amina"});
         },
         [&] { EXPECT_EQ(count_rows("debt_payments", "amount=4000"), 1); }},
        {"record_float_txn",
         [&] {
             EXPECT_GT(
                 record_float_txn(mtn_, "Buy float (top-up)", 20000, Value(), "R1", "", "amina"),
                 0);
         },
         [&] {
             return json::array(
                 {mtn_, "Buy float (top-up)", 20000, nullptr, "R1", "", "amina", "", ""});
         },
         [&] { EXPECT_EQ(find_float_account(mtn_)->balance, 30000); }},
        {"transfer_float",
         [&] { EXPECT_TRUE(transfer_float(mtn_, airtel_, 5000, 100, "T1", "amina")); },
         [&] {
             return json::array({mtn_, airtel_, 5000, 100, "T1", "amina"});
         },
         [&] { EXPECT_EQ(find_float_account(airtel_)->balance, 25000); }},
        {"day_close_float",
         [&] {
             auto lines = day_close_float({{5, 49000}, {3, Value("30000")}}, "boss");
             ASSERT_EQ(lines.size(), 2u);
             EXPECT_EQ(lines[0], (DayCloseLine{"Line 5", 50000, 49000, -1000}));
             EXPECT_EQ(lines[1], (DayCloseLine{"Line 3", 30000, 30000, 0}));
         },
         [&] {
             return json::array({{{"5", 49000}, {"3", "30000"}}, "boss"});
         },
         [&] {
             EXPECT_EQ(count_rows("float_checks"), 2);
             EXPECT_EQ(count_rows("float_checks", "account_id IN (3, 5)"), 2);
             EXPECT_EQ(find_float_account(5)->balance, 49000);
             EXPECT_EQ(find_float_account(4)->balance, 40000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fn);
        c.run();
        // Taking the requests also empties the proxy's list, so each case counts its own. A wrong
        // count ends the test, since the later cases build on this one.
        auto seen = proxy.take();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].first, "/call");
        auto body = WireJson::parse(seen[0].second);
        EXPECT_EQ(body["fn"], c.fn);
        EXPECT_EQ(body["token"], kToken);
        // Plain json sorts object keys, so this comparison cannot notice a changed key order; the
        // day close needs the separate look below.
        EXPECT_EQ(json(body["args"]), c.args());
        if (std::string(c.fn) == "day_close_float") {  // the map keeps the order it was given in
            EXPECT_EQ(body["args"][0].begin().key(), "5");
        }
        // The check reads the store directly, so its queries do not show up among the next case's
        // requests.
        on_main(c.check);
    }
}

// A manual adjustment and a lot write-off read and write stock in one transaction on the
// Main till: each leaves a client till as one call.
TEST_F(ForwardedCallsTest, AdjustmentsAndWriteOffsGoWhole) {
    // The lot is added on the Main till before the proxy is in place, so only the two operations
    // under test are recorded.
    const std::int64_t lot = on_main([&] {
        add_batch(soda_, 12, "B9", "2026-07-01");
        return q1("SELECT id FROM product_batches WHERE batch_no='B9'")->integer("id");
    });
    RecordingProxy proxy(port_);
    set_net_config("client", "127.0.0.1", proxy.port(), kToken);
    struct Case {
        const char* fn;
        std::function<void()> run;
        json args;
    } cases[] = {
        {"adjust_stock", [&] { EXPECT_TRUE(adjust_stock(soda_, "Correction", "-40", "count")); },
         json::array({soda_, "Correction", -40.0, "count", "", "", ""})},
        {"write_off_lot", [&] { EXPECT_TRUE(write_off_lot(lot)); }, json::array({lot, "", "", ""})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fn);
        c.run();
        auto seen = proxy.take();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].first, "/call");
        auto body = WireJson::parse(seen[0].second);
        EXPECT_EQ(body["fn"], c.fn);
        EXPECT_EQ(json(body["args"]), c.args);
    }
    on_main([&] {
        EXPECT_EQ(stock_of(soda_), 0);  // 15 + 12 - 40 held at 0; then the lot's 12
        // The record keeps the -40 that was asked for, although only 27 were there to take.
        EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Correction' AND qty=-40"), 1);
        EXPECT_EQ(count_rows("stock_adjustments", "adj_type='Expired write-off' AND qty=-12"), 1);
    });
}

// A single statement still goes as one; a check-in (read the room, open the folio, mark
// the room) goes whole, so two tills can never check two guests into one room.
TEST_F(ForwardedCallsTest, CheckInGoesWholeWhileASingleStatementGoesAsItIs) {
    RecordingProxy proxy(port_);
    set_net_config("client", "127.0.0.1", proxy.port(), kToken);
    // Run from the client, so the room's insert is itself the single statement expected on "/x".
    std::int64_t room = add_room("7", "Single", 50000);
    // Empties the list as well, so the check-in below is counted alone.
    auto seen = proxy.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "/x");

    check_in(room, "Guest", 1);
    seen = proxy.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "/call");
    auto body = WireJson::parse(seen[0].second);
    EXPECT_EQ(body["fn"], "check_in");
    EXPECT_EQ(json(body["args"]), json::array({room, "Guest", 1, ""}));
    on_main([&] { EXPECT_EQ(get_room(room)->text("status"), "Occupied"); });
    // The inner catch checks the sentence and throws again so that the outer check still sees the
    // error. A check-in that wrongly succeeds fails there too.
    EXPECT_THROW(
        {
            try {
                check_in(room, "Second guest", 2);
            } catch (const UserError& e) {
                EXPECT_STREQ(e.what(), "That room is already occupied.");
                throw;
            }
        },
        UserError);
    // Counts room folios only, because SetUp's table is still open.
    on_main([&] { EXPECT_EQ(count_rows("open_tabs", "tab_kind='Room'"), 1); });
}

}  // namespace
}  // namespace duvarin
