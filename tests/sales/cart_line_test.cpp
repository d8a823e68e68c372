/*
 * Checks how a cart is turned into JSON and back, and how unusable text is refused. Stored lines
 * must come back with the same keys and values, even keys the program does not know. Lines made by
 * make_product_line must survive the same trip.
 */
#include "core/sales/cart_line.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/store/errors.h"

namespace duvarin {
namespace {

TEST(CartJson, LinesKeepExactlyTheKeysTheyWereWrittenWith) {
    const std::string stored =
        R"js([{"product_id":null,"product_name":"Room 12 \u2014 Double (3 night(s))","unit":"night",)js"
        R"js("qty":3,"unit_price":80000,"line_total":240000,"vat_applicable":0},)js"
        R"js({"product_id":7,"product_name":"Caf\u00e9 latte","qty":2,"line_total":9000,)js"
        R"js("waiter_note":"no sugar","_service":true}])js";
    Cart cart = cart_from_json(stored);
    ASSERT_EQ(cart.size(), 2u);
    EXPECT_FALSE(cart[0].product_id);
    EXPECT_EQ(cart[0].product_name, "Room 12 \xE2\x80\x94 Double (3 night(s))");
    EXPECT_EQ(cart[0].qty, 3);
    EXPECT_EQ(*cart[1].product_id, 7);
    EXPECT_FALSE(cart[1].has(CartLine::kDrugClass));

    auto back = nlohmann::json::parse(cart_to_json(cart));
    // Compares parsed values, so key order may differ, but a lost, added or changed key fails.
    EXPECT_EQ(back, nlohmann::json::parse(stored));
    EXPECT_EQ(cart_to_json(cart).find("\xE2\x80\x94"), std::string::npos);  // escaped
}

TEST(CartJson, MadeLinesRoundTrip) {
    CartLine l = make_product_line(3, "Soda", "pcs", 3, 1333.3333, true, "", "");
    // 3 x 1333.3333 = 3999.9999, which rounds to 4000.00. The empty drug class becomes OTC, while
    // the empty generic name stays empty.
    EXPECT_EQ(l.line_total, 4000.0);  // rounded to two decimals
    EXPECT_EQ(l.drug_class, "OTC");
    Cart again = cart_from_json(cart_to_json({l}));
    EXPECT_EQ(again[0].line_total, l.line_total);
    EXPECT_EQ(again[0].vat_applicable, 1);
    EXPECT_EQ(again[0].generic_name, "");
}

TEST(CartJson, BadCartsGiveASentence) {
    const char* bad[] = {
        "not json", "{\"qty\": 1}", "[1, 2]", "[{\"product_name\": \"Tea\"}]",
        "[{\"product_name\": \"Tea\", \"qty\": \"two\"}]", "[{\"qty\": 1, \"product_id\": \"x\"}]",
    };
    // One reader throws and the other gives an empty cart for the same text.
    for (const char* text : bad) {
        EXPECT_THROW(cart_from_json(text), UserError) << text;
        EXPECT_TRUE(cart_from_json_or_empty(text).empty()) << text;
    }
    try {
        // The loop has already shown that this text throws; here the wording counts, which names
        // the product.
        cart_from_json("[{\"product_name\": \"Tea\"}]");
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "The quantity of Tea is missing or not a number.");
    }
    // A number written as text is accepted, unlike "two" above.
    EXPECT_EQ(cart_from_json("[{\"qty\": \"2.5\"}]")[0].qty, 2.5);
}

}  // namespace
}  // namespace duvarin
