/*
 * Checks what the selling screen is given: the catalogue, its quick-tap picks, the staff names and
 * the tab being served. load_sell_view gathers these into a SellView, reading the products itself
 * or using a catalogue and a ranking that the caller passes in. Between loads, take_sold lowers
 * the stock held in memory, so a kept catalogue can follow a sale without another read. Lookups
 * return positions into products(), which names_of turns into names for comparison.
 */
#include "core/sales/sell_view.h"

#include <gtest/gtest.h>

#include "core/sales/sale.h"
#include "core/sales/tabs.h"
#include "core/store/db.h"
#include "core/store/settings.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// The positions must come from this same catalogue. Their order is kept, so a ranking can be
// compared as well as the contents.
std::vector<std::string> names_of(const SellCatalogue& c, const std::vector<std::size_t>& at) {
    std::vector<std::string> out;
    for (std::size_t i : at) out.push_back(c.products()[i].name);
    return out;
}

TEST_F(StoreTest, TheCatalogueKeptAfterASaleHidesWhatTheSaleSoldOut) {
    auto soda = add_product({.name = "Soda", .stock = 2});
    auto bread = add_product({.name = "Bread", .stock = 5});
    auto cut = add_product({.name = "Haircut", .stock = 0, .kind = "Service"});
    SellCatalogue c(sellable_products());
    // Only the catalogue in memory changes; no sale is stored. Soda goes 2 - 2 = 0 and drops out
    // of the search, while bread goes 5 - 1 = 4 and stays.
    c.take_sold({line_for(soda, 2), line_for(bread, 1), line_for(cut, 4)});

    EXPECT_EQ(names_of(c, c.find("")), (std::vector<std::string>{"Bread", "Haircut"}));
    EXPECT_EQ(c.products()[*c.index_of(bread)].stock, 4);
    EXPECT_EQ(c.products()[*c.index_of(cut)].stock, 0);  // a service keeps no stock
    // An unknown id gives an empty result, so the position may be dereferenced only for ids known
    // to be present.
    EXPECT_FALSE(c.index_of(99999));
}

TEST_F(StoreTest, QuickTapIsTheMenuForAServiceBusinessAndTheBestSellersElsewhere) {
    for (int i = 0; i < 25; ++i) {
        char name[16];
        // Two digits make name order equal number order, which puts Item 00 at the front of the
        // menu.
        std::snprintf(name, sizeof name, "Item %02d", i);
        add_product({.name = name, .stock = 50});
    }
    auto best = add_product({.name = "Zebra juice", .price = 5000, .stock = 50});
    complete_sale({line_for(best, 3)}, {});

    set_setting("business_type", "Salon / Barbershop");
    SellView salon = load_sell_view(std::nullopt);
    EXPECT_TRUE(salon.catalogue->quick_tap_is_menu);
    auto menu = names_of(*salon.catalogue, salon.catalogue->quick_tap);
    // There are 26 products in stock, but the menu stops at 21.
    ASSERT_EQ(menu.size(), 21u);
    EXPECT_EQ(menu.front(), "Item 00");
    EXPECT_TRUE(salon.service_business);

    set_setting("business_type", "General Retail");
    SellView shop = load_sell_view(std::nullopt);
    EXPECT_FALSE(shop.catalogue->quick_tap_is_menu);
    auto top = names_of(*shop.catalogue, shop.catalogue->quick_tap);
    // Just one product has been sold, so the other eight places go to products without sales.
    ASSERT_EQ(top.size(), 9u);
    EXPECT_EQ(top.front(), "Zebra juice");
    EXPECT_TRUE(shop.staff_names.empty());
    EXPECT_EQ(shop.top_seller_ids.size(), 9u);

    // Ids ranked by an earlier build are used as they are; one sold out since is left out.
    auto gone = add_product({.name = "Sold out", .stock = 1});
    ex("UPDATE products SET stock_qty=0 WHERE id=?", {gone});
    // The sold-out id is ranked first, yet it is dropped and nothing moves up to replace it: two
    // ranked ids give one entry. Passing no catalogue makes the view read the products again and
    // see the zero stock.
    SellView again = load_sell_view(std::nullopt, nullptr, std::vector<std::int64_t>{gone, best});
    EXPECT_EQ(names_of(*again.catalogue, again.catalogue->quick_tap),
              (std::vector<std::string>{"Zebra juice"}));
}

TEST_F(StoreTest, AKeptCatalogueIsUsedInsteadOfReadingTheProductsAgain) {
    add_product({.name = "Soda"});
    // Taken before the second product is added, so it holds one product. The pointer comparison
    // below proves that the very same object comes back, while a load without it finds both.
    auto kept = std::make_shared<SellCatalogue>(sellable_products());
    add_product({.name = "Added since"});
    EXPECT_EQ(load_sell_view(std::nullopt, kept).catalogue, kept);
    EXPECT_EQ(load_sell_view(std::nullopt).catalogue->products().size(), 2u);
}

TEST_F(StoreTest, TheServedTabGivesItsLabelCustomerAndStaffOrOrderWhenGone) {
    set_setting("business_type", "Restaurant / Bar");
    // Zed is inserted before Amina and Gone is inactive, so the list expected below shows both the
    // sorting and the filter.
    ex("INSERT INTO employees(name, gross_salary, active) VALUES('Zed', 1, 1), ('Amina', 1, 1), "
       "('Gone', 1, 0)");
    auto tab = open_tab("Table 4", {}, "Table", "Amina", "Mr Okello");
    SellView v = load_sell_view(tab);
    ASSERT_TRUE(v.served);
    EXPECT_EQ(v.served->label, "Table 4");
    EXPECT_EQ(v.served->customer, "Mr Okello");
    EXPECT_EQ(v.served->staff, "Amina");
    EXPECT_EQ(v.staff_names, (std::vector<std::string>{"Amina", "Zed"}));
    delete_tab(tab);
    v = load_sell_view(tab);
    // served stays set for a deleted tab, so it is exists that tells whether the tab is still
    // there.
    EXPECT_EQ(v.served->label, "order");
    EXPECT_FALSE(v.served->exists);
}

TEST_F(StoreTest, AProductReadForTheCartIsFresh) {
    auto soda = add_product({.name = "Soda", .stock = 4, .unit = "btl"});
    ex("UPDATE products SET stock_qty=1 WHERE id=?", {soda});
    auto p = product_for_cart(soda);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->stock, 1);
    EXPECT_EQ(p->unit, "btl");
    // No product has this id, and the lookup answers with an empty result instead of throwing.
    EXPECT_FALSE(product_for_cart(soda + 100));
}

}  // namespace
}  // namespace duvarin
