// A whole operation sent with a request id is done once, however often it is asked: a
// client till whose answer was lost asks again and gets the first result.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "tests/network/fake_server.h"
#include "tests/network/lan_fixture.h"
#include "tests/network/lossy_proxy.h"
#include "core/network/rpc.h"
#include "tests/network/raw_http.h"
#include "core/sales/cart_json.h"
#include "core/sales/sale.h"
#include "core/store/errors.h"
#include "core/store/wire_json.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Runs against the Main till of LanTest, with 20 Sodas at 1500 in stock, so each sale stored can
// be counted both in the sales table and in what is left of the stock.
class RequestIdTest : public LanTest {
  protected:
    std::int64_t soda_ = 0;
    void SetUp() override {
        LanTest::SetUp();
        soda_ = add_product({.name = "Soda", .price = 1500, .stock = 20});
    }
    // The arguments go by position, as they travel on the wire: the cart first, then four plain
    // values. The 1500 pays for one Soda exactly.
    WireJson sale_args() {
        return WireJson::array({WireJson(cart_to_json_value({line_for(soda_, 1)})), "Walk-in",
                                "Cash", 1500, "amina"});
    }
    // Posts straight to the Main till and not through the client code, so a test chooses the
    // request id itself. A refusal comes back as text like any other reply.
    std::string call(const WireJson& request) {
        RawReply r = raw_exchange(port_, post_bytes("/call", wire_text(request)));
        return r.body;
    }
};

TEST_F(RequestIdTest, ARepeatedIdGivesTheFirstResultWithoutDoingItAgain) {
    WireJson req = {{"token", kToken}, {"fn", "complete_sale"}, {"args", sale_args()},
                    {"request_id", "till2-0001"}};
    std::string first = call(req);
    EXPECT_NE(first.find("S20260630-001"), std::string::npos) << first;
    // The whole reply has to match, not just the sale reference: the repeat gets the stored first
    // result. Only one row is stored, and the stock goes from 20 to 19, not 18.
    EXPECT_EQ(call(req), first);
    EXPECT_EQ(count_rows("sales"), 1);
    EXPECT_EQ(stock_of(soda_), 19);

    req["request_id"] = "till2-0002";  // a new attempt is a new sale
    EXPECT_NE(call(req).find("S20260630-002"), std::string::npos);

    struct Case {
        WireJson id;
        const char* fn;
        const char* reply;
    } refused[] = {
        {"till2-0001", "void_sale",
         R"({"ok":false,"error":"That request id was already used for another operation."})"},
        {std::string(65, 'x'), "complete_sale",
         R"({"ok":false,"error":"The request id must be text of 1 to 64 characters."})"},
        {"", "complete_sale",
         R"({"ok":false,"error":"The request id must be text of 1 to 64 characters."})"},
        {7, "complete_sale",
         R"({"ok":false,"error":"The request id must be text of 1 to 64 characters."})"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.id.dump());
        WireJson r = {{"token", kToken}, {"fn", c.fn}, {"request_id", c.id}};
        // Each case gets arguments that fit its operation, so the id is the only thing left to
        // refuse.
        r["args"] = std::string(c.fn) == "void_sale" ? WireJson::array({1, "x", "boss"}) : sale_args();
        EXPECT_EQ(call(r), c.reply);
    }
    // The two sales from above and no more, none of them voided: each refusal came before the
    // operation did anything.
    EXPECT_EQ(count_rows("sales"), 2);
    EXPECT_EQ(count_rows("sales", "voided=1"), 0);
}

TEST_F(RequestIdTest, ALostAnswerIsAskedForAgainAndTheSaleIsStoredOnce) {
    LossyProxy proxy(port_);
    set_net_config("client", "127.0.0.1", proxy.port(), kToken);
    // One lost answer is covered by the client's own second attempt, so the caller notices nothing
    // and complete_sale() returns normally.
    proxy.lose(1);
    SaleDetails cash;
    cash.paid = 1500;
    // This process acts as the client now, so the cart line is built in the Main till's setting,
    // where the product is stored.
    SaleResult r = complete_sale({on_main([&] { return line_for(soda_, 1); })}, cash);
    EXPECT_EQ(r.ref, "S20260630-001");
    auto ids = proxy.ids();
    ASSERT_EQ(ids.size(), 2u);
    // Both attempts carried the same id. That is how the Main till knows the second as a repeat
    // and does not store another sale.
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(ids[0].size(), 32u);
    on_main([&] { EXPECT_EQ(count_rows("sales"), 1); });
}

TEST_F(RequestIdTest, WhenNoAnswerComesTheCashierIsToldAndTryingAgainIsSafe) {
    LossyProxy proxy(port_);
    set_net_config("client", "127.0.0.1", proxy.port(), kToken);
    CartLine one = on_main([&] { return line_for(soda_, 1); });
    SaleDetails cash;
    cash.paid = 1500;
    // Both the first attempt and the client's own repeat lose their answers, so complete_sale()
    // gives up with OutcomeUnknown although the sale was stored.
    proxy.lose(2);
    try {
        complete_sale({one}, cash);
        ADD_FAILURE() << "reported as done";
    } catch (const OutcomeUnknown& e) {
        EXPECT_STREQ(e.what(),
                     "The Main till did not answer, so it is not known whether this went through. "
                     "Trying it again is safe: it will not be done twice.");
    }
    // The cashier presses the button again: the same sale, the first result, once.
    SaleResult again = complete_sale({one}, cash);
    EXPECT_EQ(again.ref, "S20260630-001");
    on_main([&] { EXPECT_EQ(count_rows("sales"), 1); });
    // The next sale of the same thing is a sale of its own.
    EXPECT_EQ(complete_sale({one}, cash).ref, "S20260630-002");
    auto ids = proxy.ids();
    // Two attempts that were lost, the cashier's second press and the next sale. The second press
    // reuses the first id, and the last sale gets a fresh one.
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[2], ids[0]);
    EXPECT_NE(ids[3], ids[0]);
}

}  // namespace
}  // namespace duvarin
