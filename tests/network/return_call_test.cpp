// A return from a client till: found and done on the Main till's data, refused there with
// its own sentence, never done twice when an answer is lost, and told after a restart.
#include <gtest/gtest.h>

#include "core/network/in_doubt_calls.h"
#include "core/network/left_in_doubt.h"
#include "core/network/net_config.h"
#include "core/network/rpc.h"
#include "core/sales/receipt.h"
#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/store/call_history.h"
#include "core/store/errors.h"
#include "tests/network/fake_server.h"
#include "tests/network/lan_fixture.h"
#include "tests/network/lossy_proxy.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class ReturnCallTest : public LanTest {
  protected:
    std::int64_t soap_ = 0, sugar_ = 0;
    std::string ref_;
    void SetUp() override {
        LanTest::SetUp();
        soap_ = add_product({.name = "Soap", .price = 2500, .stock = 10});
        sugar_ = add_product({.name = "Sugar", .price = 4000, .stock = 10});
        ref_ = complete_sale({line_for(soap_, 1), line_for(sugar_, 2)}, {}).ref;
        remember_calls_from_now();
        clock::set_fixed("2026-06-30T14:10:00");
    }
    void client_at(int port) { set_net_config("client", "127.0.0.1", port, kToken); }
    ReturnRequest one_soap(const ReturnableSale& s) {
        ReturnRequest r;
        r.sale_id = s.sale_id;
        r.lines = {{s.lines[0].sale_item_id, 1, true}};
        r.reason = "Changed mind";
        r.refund_to = "Cash";
        r.served_by = "amina";
        return r;
    }
    std::string main_state() {
        return on_main([&] {
            return std::to_string(count_rows("returns")) + "|" + std::to_string(stock_of(soap_)) +
                   "|" + std::to_string(stock_of(sugar_));
        });
    }
};

TEST_F(ReturnCallTest, AClientTillReturnsOnTheMainTillsDataAndIsRefusedThere) {
    client_at(port_);
    auto s = find_sale_for_return(ref_);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->lines.size(), 2u);
    ReturnResult r = return_sale(one_soap(*s));
    EXPECT_EQ(r.ref, "R20260630-001");
    EXPECT_EQ(r.refund, 2500);
    EXPECT_EQ(main_state(), "1|10.000000|8.000000");
    // The credit note reads back through the client till too.
    EXPECT_NE(credit_note_text(r.ref)->find("Credit note: R20260630-001"), std::string::npos);

    // The Main till refuses a second return of the same soap, with its own sentence.
    try {
        return_sale(one_soap(*find_sale_for_return(ref_)));
        ADD_FAILURE() << "returned twice";
    } catch (const UserError& e) {
        EXPECT_EQ(std::string(e.what()), "All of Soap on " + ref_ + " was already returned.");
    }
    EXPECT_EQ(main_state(), "1|10.000000|8.000000");
}

TEST_F(ReturnCallTest, ALostAnswerIsSafeToRetryAndTheRestartSaysItWasRecorded) {
    LossyProxy proxy(port_);
    client_at(proxy.port());
    ReturnRequest request = one_soap(*find_sale_for_return(ref_));
    proxy.lose(2);
    EXPECT_THROW(return_sale(request), OutcomeUnknown);
    EXPECT_EQ(main_state(), "1|10.000000|8.000000");

    // Tried again: the same return, not a second one.
    EXPECT_EQ(return_sale(request).ref, "R20260630-001");
    EXPECT_EQ(main_state(), "1|10.000000|8.000000");

    // Lost again, then the program stops: at the next start the till is told.
    ReturnRequest sugar = request;
    sugar.lines = {{find_sale_for_return(ref_)->lines[1].sale_item_id, 1, true}};
    proxy.lose(2);
    EXPECT_THROW(return_sale(sugar), OutcomeUnknown);
    client_at(port_);
    on_main([] { ex("UPDATE in_doubt_calls SET owner = 0"); });
    auto left = settle_left_in_doubt();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left_in_doubt_text(left[0], false),
              "When this till last stopped, it was waiting for the Main till's answer to a "
              "return.\n\nThe return R20260630-002 was recorded.");
    EXPECT_EQ(left_in_doubt_text({LeftInDoubt::State::NotDone, "return_sale"}, false),
              "When this till last stopped, it was waiting for the Main till's answer to a "
              "return.\n\nIt was not recorded and nothing was given back. Take the goods back "
              "again if the customer still returns them.");
}

TEST_F(ReturnCallTest, AMainTillAwayRefusesWithTheNetworksSentenceAndNothingIsDone) {
    client_at(port_);
    ReturnRequest request = one_soap(*find_sale_for_return(ref_));
    set_net_config("client", "127.0.0.1", closed_port(), kToken);
    try {
        return_sale(request);
        ADD_FAILURE();
    } catch (const NetworkError& e) {
        EXPECT_STREQ(e.what(), "connection refused or host unreachable");
    }
    EXPECT_EQ(main_state(), "0|9.000000|8.000000");
}

}  // namespace
}  // namespace duvarin
