/*
 * Drives room folios and table tabs through their life against a temporary store: opened, changed
 * or held, then settled into a sale or discarded. Check-in creates a tab that already carries the
 * room charge, and settling turns the tab's cart into a row in sales and removes the tab. A
 * refused settle must leave no sale behind, so the failure cases count the sales afterwards. Tabs,
 * rooms, products and sales share one database within a test, which lets a result be checked both
 * through the functions and by plain SQL.
 */
#include "core/sales/tabs.h"

#include <gtest/gtest.h>

#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class TabsTest : public StoreTest {
protected:
    // The clock stands still for the whole test, so rows written one after another carry the same
    // time and cannot be told apart by it.
    clock::FixedClock at_{"2026-06-30T20:00:00"};
};

TEST_F(TabsTest, CheckInOpensAChargedFolioAndSettlingSellsIt) {
    auto room = add_room("12", "Double", 80000);
    // Three nights at 80000 become one cart line of 240000, charged at check-in rather than at
    // departure.
    auto tab_id = check_in(room, "Test Guest", 3, "Joy");
    auto tab = get_tab(tab_id);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->label, "Room 12 — Test Guest");
    EXPECT_EQ(tab->tab_kind, "Room");
    EXPECT_EQ(tab->customer, "Test Guest");
    EXPECT_EQ(*tab->room_id, room);
    ASSERT_EQ(tab->items.size(), 1u);
    EXPECT_EQ(tab->items[0].product_name, "Room 12 — Double (3 night(s))");
    EXPECT_EQ(tab->items[0].unit, "night");
    // A night has no product behind it, which is why settling this folio leaves stock_adjustments
    // empty further down.
    EXPECT_FALSE(tab->items[0].product_id);
    EXPECT_EQ(tab->total, 240000);
    EXPECT_EQ(get_room(room)->text("status"), "Occupied");

    try {
        check_in(room, "Other", 1);
        FAIL();
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "That room is already occupied.");
    }

    // The tab was opened by Joy and is settled by "desk"; the sale keeps Joy, so served_by does
    // not replace a name already on the tab.
    SaleResult r = settle_tab(tab_id, {.method = "Cash", .paid = 240000, .served_by = "desk"});
    EXPECT_DOUBLE_EQ(r.total, 240000);
    EXPECT_DOUBLE_EQ(r.vat, 0);
    EXPECT_FALSE(get_tab(tab_id));
    EXPECT_EQ(get_room(room)->text("status"), "Needs cleaning");
    auto sale = q1("SELECT customer_name, staff FROM sales");
    EXPECT_EQ(sale->text("customer_name"), "Test Guest");
    EXPECT_EQ(sale->text("staff"), "Joy");
    EXPECT_EQ(count_rows("stock_adjustments"), 0);

    // A room that needs cleaning takes the next guest; nights default to one.
    auto again = check_in(room, "", "");
    // Blank input falls back to defaults: an empty guest name is labelled "Guest", and empty
    // nights count as one, giving 1 x 80000.
    EXPECT_EQ(get_tab(again)->label, "Room 12 — Guest");
    EXPECT_EQ(get_tab(again)->total, 80000);
    // Zero nights also become one. The blank room type is kept as it is, which leaves two spaces
    // after the dash.
    EXPECT_EQ(get_tab(check_in(add_room("7", "", ""), "G", 0))->items[0].product_name,
              "Room 7 —  (1 night(s))");
}

TEST_F(TabsTest, UnknownRoomsAndTabsAreRefused) {
    EXPECT_THROW(check_in(99, "G", 1), UserError);
    try {
        settle_tab(99, {});
        FAIL();
    } catch (const UserError& e) {
        EXPECT_STREQ(e.what(), "That tab is no longer open.");
    }
    auto empty = open_tab("Table 4");
    // A cart that cannot be parsed is treated like an empty one: the cashier gets the same
    // sentence instead of a parse error.
    ex("INSERT INTO open_tabs(label, cart) VALUES('broken', 'not json')");
    for (std::int64_t id : {empty, q1("SELECT id FROM open_tabs WHERE label='broken'")->integer("id")}) {
        try {
            settle_tab(id, {});
            FAIL();
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "This tab is empty.");
        }
    }
    EXPECT_EQ(count_rows("sales"), 0);
}

TEST_F(TabsTest, ShortStockKeepsTheTabOpen) {
    auto beer = add_product({.name = "Beer", .price = 5000, .stock = 1});
    auto tab = open_tab("Table 2", {line_for(beer, 3)}, "Table", "Sam");
    // The payment covers 3 x 5000 in full, so what stops the sale is the stock of 1 against the 3
    // wanted.
    EXPECT_THROW(settle_tab(tab, {.paid = 15000}), UserError);
    EXPECT_TRUE(get_tab(tab));
    EXPECT_EQ(count_rows("sales"), 0);
}

TEST_F(TabsTest, UpdatingAndListingTabs) {
    auto beer = add_product({.name = "Beer", .price = 5000, .stock = 10});
    auto t = open_tab("Table 1", {}, "Table", "Sam", "Walk-in");
    check_in(add_room("3", "Single", 50000), "Ann", 1);
    update_tab(t, {line_for(beer, 2)});
    auto tab = get_tab(t);
    EXPECT_EQ(tab->staff, "Sam");
    EXPECT_EQ(tab->total, 10000);
    // Passing nullopt for the staff leaves Sam in place, while the customer given after it
    // replaces "Walk-in".
    update_tab(t, {line_for(beer, 1)}, std::nullopt, "Mr K");
    EXPECT_EQ(get_tab(t)->staff, "Sam");
    EXPECT_EQ(get_tab(t)->customer, "Mr K");
    EXPECT_EQ(list_tabs("Table").size(), 1u);
    EXPECT_EQ(list_tabs().size(), 2u);
    // The table tab was opened first and leads the list, even though the label "Room 3" would sort
    // before "Table 1".
    EXPECT_EQ(list_tabs()[0].id, t);
    delete_tab(t);
    EXPECT_EQ(list_tabs("Table").size(), 0u);
}

// Holding writes the whole cart, keeping who serves and whom; a tab another till has
// settled or discarded is refused and nothing is written, the tab not brought back.
TEST_F(TabsTest, HoldWritesTheCartOnlyWhileTheTabIsOpen) {
    auto beer = add_product({.name = "Beer", .price = 5000, .stock = 10});
    auto soda = add_product({.name = "Soda", .price = 1500, .stock = 10});
    auto t = open_tab("Table 5", {}, "Table", "Sam", "Mr K");
    EXPECT_TRUE(hold_tab(t, {line_for(beer, 2), line_for(soda, 1)}));
    auto tab = get_tab(t);
    ASSERT_EQ(tab->items.size(), 2u);
    EXPECT_EQ(tab->total, 11500);
    EXPECT_EQ(tab->staff, "Sam");
    EXPECT_EQ(tab->customer, "Mr K");
    // Holding an empty cart is a valid write that clears the tab; it stays open with "[]" stored.
    EXPECT_TRUE(hold_tab(t, {}));
    EXPECT_EQ(get_tab(t)->cart, "[]");

    // Expects a hold on a closed or unknown id to return false without throwing. The row count is
    // compared as well, because a re-created tab could come back under a different id.
    auto gone = [&](std::int64_t id) {
        const std::int64_t before = count_rows("open_tabs");
        EXPECT_FALSE(hold_tab(id, {line_for(beer, 1)}));
        EXPECT_FALSE(get_tab(id));
        EXPECT_EQ(count_rows("open_tabs"), before);
    };
    auto settled = open_tab("Table 6", {line_for(soda, 1)});
    settle_tab(settled, {.paid = 1500, .served_by = "other till"});
    gone(settled);
    auto discarded = open_tab("Table 7", {line_for(soda, 1)});
    delete_tab(discarded);
    gone(discarded);
    gone(999);
}

TEST_F(TabsTest, RoomsListInTextOrder) {
    for (const char* n : {"2", "101", "10"}) add_room(n, "Std", 1);
    ex("UPDATE rooms SET active=0 WHERE number='101'");
    std::vector<std::string> order;
    for (const Row& r : list_rooms(false)) order.push_back(r.text("number"));
    // Numbers compare as text, character by character, so "101" comes before "2". Passing false
    // includes the deactivated room 101; the default call leaves it out and returns two.
    EXPECT_EQ(order, (std::vector<std::string>{"10", "101", "2"}));
    EXPECT_EQ(list_rooms().size(), 2u);
    auto id = add_room("5", "Std", "abc");
    // A rate that is not a number is stored as 0 and the room is still added.
    EXPECT_EQ(get_room(id)->real("nightly_rate"), 0);
    EXPECT_EQ(get_room(id)->text("status"), "Vacant");
}

}  // namespace
}  // namespace duvarin
