/*
 * Looks up products in the three ways a till needs: a searchable snapshot of what can be sold, a
 * code look-up, and a ranking by takings. Stock and the active flag decide who appears, and the
 * rules differ between them: a product without stock is missing from the snapshot but still found
 * by its code. Products are switched off, renamed or given a generic name by SQL after they are
 * added.
 */
#include "core/sales/products.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

TEST_F(StoreTest, SellableSnapshotAndSearch) {
    add_product({.name = "Panadol Extra", .stock = 5});
    add_product({.name = "Amoxil 250", .stock = 0});  // no stock: not sellable
    add_product({.name = "Haircut", .stock = 0, .kind = "Service"});
    auto gone = add_product({.name = "Old Panadol", .stock = 3});
    ex("UPDATE products SET active=0 WHERE id=?", {gone});
    auto generic = add_product({.name = "Calpol", .stock = 2});
    ex("UPDATE products SET generic_name='Paracetamol' WHERE id=?", {generic});

    ProductSearch search(sellable_products());
    // Calpol, Haircut and Panadol Extra are left. The service stays although its stock is 0, and
    // Old Panadol is out because it is inactive.
    ASSERT_EQ(search.rows().size(), 3u);
    EXPECT_EQ(search.rows()[0].text("name"), "Calpol");  // by name
    auto names = [&](const char* text) {
        std::vector<std::string> out;
        // The search gives positions in rows(), not rows, so they mean something only together
        // with this same search object.
        for (auto i : search.find(text)) out.push_back(search.rows()[i].text("name"));
        return out;
    };
    EXPECT_EQ(names("  PANA "), (std::vector<std::string>{"Panadol Extra"}));
    // Found through the generic name, since Calpol itself does not contain the text.
    EXPECT_EQ(names("parace"), (std::vector<std::string>{"Calpol"}));
    // The letter sits inside "Haircut", so a match need not be at the start.
    EXPECT_EQ(names("a").size(), 3u);
    EXPECT_EQ(names("").size(), 3u);
    EXPECT_TRUE(names("zzz").empty());
}

TEST_F(StoreTest, BarcodeLookUpIgnoresCaseAndBlanks) {
    add_product({.name = "Soda", .stock = 0, .sku = "ABC123"});
    auto off = add_product({.name = "Off", .sku = "X1"});
    ex("UPDATE products SET active=0 WHERE id=?", {off});
    EXPECT_EQ(find_by_code("abc123")->text("name"), "Soda");
    // The line break at the end of the code is trimmed like a blank.
    EXPECT_EQ(find_by_code(" ABC123\n")->text("name"), "Soda");
    EXPECT_FALSE(find_by_code("X1"));
    EXPECT_FALSE(find_by_code(""));
    EXPECT_FALSE(find_by_code("zzz"));
}

TEST_F(StoreTest, TopSellersRankByLiveRevenueThenName) {
    clock::FixedClock at("2026-06-30T12:00:00");
    auto big = add_product({.name = "Zebra", .price = 5000, .stock = 10});
    auto small = add_product({.name = "Mango", .price = 100, .stock = 10});
    add_product({.name = "Banana", .price = 100, .stock = 10});
    add_product({.name = "Massage", .stock = 0, .kind = "Service"});
    add_product({.name = "Empty", .stock = 0});
    auto off = add_product({.name = "Off", .stock = 5});
    ex("UPDATE products SET active=0 WHERE id=?", {off});
    complete_sale({line_for(big, 1)}, {});
    complete_sale({line_for(small, 1)}, {});
    // If this voided sale counted, Mango would have 1,000, still below Zebra's 5,000. The order
    // would not change, so only the check on "rev" can catch it.
    SaleResult v = complete_sale({line_for(small, 9)}, {});
    void_sale(q1("SELECT id FROM sales WHERE sale_ref=?", {v.ref})->integer("id"), "x", duvarin::testing::manager_approval("m"));
    Rows rows = top_sellers();
    std::vector<std::string> names;
    for (const Row& r : rows) names.push_back(r.text("name"));
    // Banana and Massage have sold nothing and follow by name. Empty is left out for lack of
    // stock, which does not apply to the service.
    EXPECT_EQ(names, (std::vector<std::string>{"Zebra", "Mango", "Banana", "Massage"}));
    EXPECT_EQ(rows[1].real("rev"), 100);
    EXPECT_EQ(top_sellers(2).size(), 2u);
}

// Equal takings rank by name, as the product is called now.
TEST_F(StoreTest, TopSellersTiesFollowARename) {
    auto a = add_product({.name = "Apple", .price = 100, .stock = 10});
    auto b = add_product({.name = "Berry", .price = 100, .stock = 10});
    // Berry is sold first, so ranking by order of sale would put it ahead of Apple.
    complete_sale({line_for(b, 1)}, {});
    complete_sale({line_for(a, 1)}, {});
    auto names = [] {
        std::vector<std::string> out;
        for (const Row& r : top_sellers(2)) out.push_back(r.text("name"));
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Apple", "Berry"}));
    // The earlier sale was made under the name Apple; the takings must follow the product and the
    // ranking its new name.
    ex("UPDATE products SET name = 'Zucchini' WHERE id = ?", {a});
    EXPECT_EQ(names(), (std::vector<std::string>{"Berry", "Zucchini"}));
}

}  // namespace
}  // namespace duvarin
