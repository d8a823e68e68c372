/*
 * Checks what the returns screen shows: the list of a day's sales and returns, and the figures
 * quoted for a return before it is made. Sales are made through complete_sale, looked up again by
 * reference, and returned or voided; the view is then loaded for a given day. For the quoted
 * figures the order matters: they are worked out from a freshly found sale, and only then does
 * return_sale store the real return they are compared with. The clock decides which day each
 * record falls on.
 */
#include "core/sales/returns_view.h"

#include <gtest/gtest.h>

#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/errors.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

class ReturnsViewTest : public StoreTest {
  protected:
    // Optional so that a test can replace it with a later time. It is declared before the
    // products, so they are added with the clock already fixed, and all of this runs before any
    // SetUp.
    std::optional<clock::FixedClock> at_{std::in_place, "2026-06-29T18:00:00"};
    std::int64_t sugar_ =
        add_product({.name = "Sugar 1kg", .price = 4000, .stock = 50, .vat = true});
    std::int64_t soap_ = add_product({.name = "Soap", .price = 2500, .stock = 50});
    // An uneven price, so that fractions of a kilo and shared discounts give amounts that need
    // rounding.
    std::int64_t rice_ = add_product({.name = "Rice (kg)", .price = 1333, .stock = 50});

    SaleResult sell(const Cart& cart, SaleDetails d = {}) { return complete_sale(cart, d); }
    // value() throws when the reference is unknown, which ends the test at that point.
    ReturnableSale found(const std::string& ref) { return find_sale_for_return(ref).value(); }
};

TEST_F(ReturnsViewTest, TheDaysSalesAndReturnsNewestFirst) {
    SaleResult before = sell({line_for(soap_, 1)});
    // Everything sold or returned from here on falls on the 30th; the soap sold above stays on the
    // 29th.
    at_.emplace("2026-06-30T09:00:00");
    SaleResult kept = sell({line_for(soap_, 2)});
    SaleDetails d;
    d.method = "Mobile Money";
    d.customer_name = "Okello";
    SaleResult back = sell({line_for(sugar_, 1)}, d);
    SaleResult voided = sell({line_for(soap_, 1)});
    void_sale(found(voided.ref).sale_id, "rang twice", manager_approval("boss"));
    ReturnableSale s = found(back.ref);
    // The true on each line puts the goods back in stock. "Original method" has to be resolved
    // from the sale, here to Mobile Money.
    ReturnRequest r{
        s.sale_id, {{s.lines[0].sale_item_id, 1, true}}, "Damaged", "", "Original method", "amina"};
    const std::string return_ref = return_sale(r).ref;
    // A return made today of yesterday's sale is one of today's returns.
    ReturnableSale old = found(before.ref);
    return_sale(
        {old.sale_id, {{old.lines[0].sale_item_id, 1, true}}, "Wrong item", "", "Cash", "amina"});

    // Blanks around the typed day are dropped, and the view gives back the bare date.
    ReturnsView v = load_returns_view(" 2026-06-30 ");
    EXPECT_EQ(v.day, "2026-06-30");
    ASSERT_EQ(v.sales.size(), 3u);
    const std::vector<std::string> refs{v.sales[0].sale_ref, v.sales[1].sale_ref,
                                        v.sales[2].sale_ref};
    // The three sales share one fixed clock time, so the newest-first order cannot rest on the
    // time alone. A voided sale keeps its place in the list.
    EXPECT_EQ(refs, (std::vector<std::string>{voided.ref, back.ref, kept.ref}));
    EXPECT_TRUE(v.sales[0].voided);
    EXPECT_FALSE(v.sales[1].voided);
    EXPECT_TRUE(v.sales[1].returned);
    EXPECT_FALSE(v.sales[2].returned);
    EXPECT_EQ(v.sales[1].customer_name, "Okello");
    EXPECT_EQ(v.sales[1].payment_method, "Mobile Money");
    EXPECT_EQ(v.sales[2].total, 5000);
    ASSERT_EQ(v.returns.size(), 2u);
    // Index 1 is the earlier of the two returns, since returns are listed newest first too.
    EXPECT_EQ(v.returns[1].return_ref, return_ref);
    EXPECT_EQ(v.returns[1].sale_ref, back.ref);
    EXPECT_EQ(v.returns[1].refund_method, "Mobile Money");
    EXPECT_EQ(v.returns[1].refund, 4000);
    EXPECT_EQ(v.returns[0].sale_ref, before.ref);
    EXPECT_EQ(v.returns[0].reason, "Wrong item");
    EXPECT_EQ(v.currency, "UGX");
    // Empty until a limit is saved; the typed "50,000" is then read as the number 50000.
    EXPECT_FALSE(v.limit);

    save_return_limit("50,000", manager_approval("boss"), "owner");
    EXPECT_EQ(load_returns_view("2026-06-30").limit, std::optional<double>(50000));
    // The sale stays on the day it was made, though its goods came back a day later.
    EXPECT_EQ(load_returns_view("2026-06-29").sales.size(), 1u);
    EXPECT_TRUE(load_returns_view("2026-06-28").sales.empty());
}

TEST_F(ReturnsViewTest, ADayThatIsNoDateIsRefused) {
    // An empty text, a day-first date, a day the calendar lacks and a word all get the same
    // sentence.
    for (const char* typed : {"", "30/06/2026", "2026-02-30", "yesterday"}) {
        try {
            load_returns_view(typed);
            ADD_FAILURE() << typed;
        } catch (const UserError& e) {
            EXPECT_STREQ(e.what(), "Date must be a date like 2026-12-31.") << typed;
        }
    }
}

// The figures shown before the return are the return's own, to the cent: discounts shared
// out, lines given back in parts, the last units, the debt first, the method named.
TEST_F(ReturnsViewTest, TheFiguresAreTheReturnsOwn) {
    // Lines are named by their position in the cart, because their ids exist only once the sale is
    // stored.
    struct Step {
        std::vector<std::pair<std::size_t, double>> lines;  // line index, quantity
        const char* refund_to;
    };
    struct Case {
        const char* name;
        Cart cart;
        SaleDetails details;
        std::vector<Step> steps;
    };
    SaleDetails discounted;
    discounted.order_disc = 700;
    discounted.paid = 100000;
    // 2 x 4,000 + 2,500 = 10,500 with 3,000 paid leaves 7,500 owed. Returning the soap lowers that
    // to 5,000; the sugar's 8,000 then clears it and leaves 3,000 as store credit.
    SaleDetails credit;
    credit.method = "Credit / Account";
    credit.customer_name = "Nakato";
    credit.paid = 3000;
    SaleDetails card;
    card.method = "Card";
    card.paid = 12000;
    SaleDetails split;
    split.method = "Split";
    split.paid = 12000;
    // In the first case the three steps return all 3 sugars and all 2.5 kilos of rice, so the last
    // step meets whatever rounding the earlier ones left.
    const std::vector<Case> cases = {
        {"a discount shared, then the last units",
         {line_for(sugar_, 3), line_for(rice_, 2.5)},
         discounted,
         {{{{0, 1}}, "Cash"}, {{{0, 1}, {1, 0.5}}, "Cash"}, {{{0, 1}, {1, 2}}, "Cash"}}},
        {"the same line twice counts once",
         {line_for(rice_, 3)},
         discounted,
         {{{{0, 1}, {0, 1}}, "Cash"}}},
        {"the debt first, then the money",
         {line_for(sugar_, 2), line_for(soap_, 1)},
         credit,
         {{{{1, 1}}, "Cash"}, {{{0, 2}}, "Store credit"}}},
        {"card back to the card", {line_for(soap_, 2)}, card, {{{{0, 1}}, "Original method"}}},
        {"split back in cash", {line_for(soap_, 2)}, split, {{{{0, 2}}, "Original method"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string ref = sell(c.cart, c.details).ref;
        for (const Step& step : c.steps) {
            // Looked up anew for each step, because the return before it changed what is still
            // returnable and owed.
            ReturnableSale s = found(ref);
            ReturnRequest r{s.sale_id, {}, "Damaged", "", step.refund_to, "amina"};
            for (auto [index, qty] : step.lines)
                r.lines.push_back({s.lines.at(index).sale_item_id, qty, true});
            // Must come before return_sale, which changes the sale; both get the same lines and
            // refund choice.
            const ReturnFigures shown = return_figures(s, r.lines, step.refund_to);
            const ReturnResult done = return_sale(r);
            EXPECT_NEAR(shown.total, done.total, 1e-9);
            EXPECT_NEAR(shown.debt_reduced, done.debt_reduced, 1e-9);
            EXPECT_NEAR(shown.refund, done.refund, 1e-9);
            EXPECT_EQ(shown.refund_method, done.refund_method);
        }
    }
}

TEST_F(ReturnsViewTest, NothingChosenGivesNothingBack) {
    ReturnableSale s = found(sell({line_for(soap_, 2)}).ref);
    // A zero quantity gives zero figures and no method, even with an unknown refund choice, so the
    // screen can ask before anything is picked.
    ReturnFigures f = return_figures(s, {{s.lines[0].sale_item_id, 0, true}}, "Gold");
    EXPECT_EQ(f.total, 0);
    EXPECT_EQ(f.refund, 0);
    EXPECT_EQ(f.refund_method, "");
}

}  // namespace
}  // namespace duvarin
