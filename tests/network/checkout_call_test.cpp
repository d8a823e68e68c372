// A client till's checkout leaves as one "/call" and does all of its work on the Main
// till; a refusal there comes back word for word.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/network/lan_fixture.h"
#include "tests/network/recording_proxy.h"
#include "core/sales/cart_json.h"
#include "core/sales/checkout.h"
#include "core/accounts/users.h"
#include "core/sales/tabs.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;
using nlohmann::json;

// The shop is set up on this process's own store before the till turns client, so the one request
// the proxy sees is the checkout itself.
TEST_F(LanTest, ACheckoutGoesWholeAndSettlesItsTabOnTheMainTill) {
    std::int64_t soda = add_product({.name = "Soda", .price = 1500, .stock = 20});
    std::int64_t room = add_room("7", "Single", 50000);
    std::int64_t folio = check_in(room, "Okello", 1);
    add_user("amina", "cashier-pw", "Amina N", "Cashier");
    const Approval boss = manager_approval("boss");
    // The cart is the folio's own charge, one night at 50,000, plus two sodas that were never on
    // the tab.
    Cart cart = get_tab(folio)->items;
    cart.push_back(line_for(soda, 2));

    RecordingProxy proxy(port_);
    set_net_config("client", "127.0.0.1", proxy.port(), kToken);
    CheckoutRequest r;
    r.cart = cart;
    r.details.customer_name = "Okello";
    r.details.method = "Credit / Account";
    r.details.paid = 20000;
    r.details.served_by = "Amina N";
    r.details.order_disc = 1000;
    r.tab_id = folio;
    r.approval = boss;
    r.cashier_username = "amina";
    SaleResult res = complete_checkout(r);
    EXPECT_EQ(res.ref, "S20260630-001");
    // 50,000 + 2 x 1,500 = 53,000, less the 1,000 discount gives 52,000; the 20,000 paid leaves
    // 32,000 owed.
    EXPECT_DOUBLE_EQ(res.total, 52000);
    EXPECT_DOUBLE_EQ(res.balance, 32000);

    auto seen = proxy.take();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, "/call");
    auto body = WireJson::parse(seen[0].second);
    EXPECT_EQ(body["fn"], "complete_checkout");
    // Arguments go by position, so the details left unset still travel as empty strings and keep
    // the folio and the approval in their places. The approver's name and secret go apart, with
    // the cashier's username between them.
    EXPECT_EQ(json(body["args"]),
              json::array({cart_to_json_value(cart), "Okello", "Credit / Account", 20000,
                           "Amina N", 1000, "", "", "", "", "", "", folio, "boss", "amina",
                           "approve-boss"}));
    on_main([&] {
        EXPECT_FALSE(get_tab(folio));
        EXPECT_EQ(get_room(room)->text("status"), "Needs cleaning");
        EXPECT_EQ(count_rows("sales", "status='Credit' AND customer_name='Okello'"), 1);
        // The audit row keeps the cashier who sold apart from the manager who approved, and ties
        // the discount to the sale by its reference.
        EXPECT_EQ(count_rows("audit_log", "action='Approved discount' AND username='amina' AND "
                                          "approved_by='boss' AND details='" + res.ref +
                                              " UGX 1,000'"),
                  1);
        EXPECT_EQ(stock_of(soda), 18);
    });

    // The same folio again: the Main till refuses it with its own sentence.
    try {
        // The request is unchanged and still names the folio that the first checkout closed.
        complete_checkout(r);
        ADD_FAILURE() << "sold twice";
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(),
                     "This table or room was already settled or closed on another till. "
                     "Nothing was sold.");
    }
    on_main([&] { EXPECT_EQ(count_rows("sales"), 1); });
}

}  // namespace
}  // namespace duvarin
