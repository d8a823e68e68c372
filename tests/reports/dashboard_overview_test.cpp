// The dashboard's Overview figures: tiles and left-hand list by business type, best sellers
// of all time and the latest sales, with voided sales kept out of every revenue figure.
#include <gtest/gtest.h>

#include "core/agency/float_accounts.h"
#include "core/agency/float_txns.h"
#include "core/reports/dashboard_overview.h"
#include "core/sales/sale.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Holds just the three parts of a tile the tests care about, so a whole row of tiles can be
// compared in one EXPECT_EQ. The defaulted comparison needs caption, value and tone all equal, so
// a change of colour alone fails a test.
struct TileText {
    std::string caption, value;
    TileTone tone;
    bool operator==(const TileText&) const = default;
};
// GoogleTest finds this through the argument's namespace and uses it to print a mismatch as text
// such as "Low-stock items=3/2" instead of raw bytes. The cast is there because the tone is shown
// by its number.
std::ostream& operator<<(std::ostream& os, const TileText& t) {
    return os << t.caption << "=" << t.value << "/" << static_cast<int>(t.tone);
}

// Keeps the dashboard's order, so the expected lists also fix where each tile stands, and a test
// may pick one by index.
std::vector<TileText> tiles_of(const DashboardOverview& o) {
    std::vector<TileText> out;
    for (const OverviewTile& t : o.tiles) out.push_back({t.caption, t.value, t.tone});
    return out;
}

// Completes a sale at the moment; voided afterwards when asked. Gives its id.
std::int64_t sell_at(const std::string& moment, const Cart& cart, SaleDetails d = {},
                     bool voided = false) {
    // The guard lives until the function returns, so the sale and its void both happen at the
    // given moment. The overview is read after that, under the suite's own fixed time again.
    clock::FixedClock at(moment);
    SaleResult r = complete_sale(cart, d);
    // The sale's result is used for its reference, while void_sale and the recent-sales check need
    // the row id, hence this lookup.
    std::int64_t id = q1("SELECT id FROM sales WHERE sale_ref=?", {r.ref})->integer("id");
    if (voided) void_sale(id, "wrong item", duvarin::testing::manager_approval("Boss"));
    return id;
}

class DashboardOverviewTest : public StoreTest {
  protected:
    // Pins "today" to 15 December 2026 and "this month" to that December for every test here. The
    // dates written in the tests are chosen around this moment, so moving it changes the expected
    // figures.
    void SetUp() override { clock::set_fixed("2026-12-15T18:00:00"); }
    // The fixed time is global to the process, so it is released here before another suite runs.
    void TearDown() override { clock::reset(); }
};

// A shop: last year, earlier this month, today, and a voided sale today.
TEST_F(DashboardOverviewTest, ShopTilesLeaveVoidedSalesOutOfEverySum) {
    auto sugar = add_product({.name = "Sugar", .price = 4000, .stock = 50});
    add_product({.name = "Cutting", .price = 9000, .stock = 0, .kind = "Service"});
    auto old = add_product({.name = "Old stock", .price = 100, .stock = 1});
    // Retired in the table directly. Sugar and the Cutting service stay active, which gives the 2
    // in the "Active products" tile; this one would make it 3.
    ex("UPDATE products SET active = 0 WHERE id = ?", {old});
    // At 4,000 each the four sales are worth 4,000 last year, 8,000 earlier this month, 12,000
    // today and 20,000 today but voided.
    sell_at("2025-12-20T10:00:00", {line_for(sugar, 1)});
    sell_at("2026-12-02T10:00:00", {line_for(sugar, 2)});
    sell_at("2026-12-15T09:00:00", {line_for(sugar, 3)});
    sell_at("2026-12-15T09:30:00", {line_for(sugar, 5)}, {}, true);

    // Today is 12,000, the month 8,000 + 12,000 and all time 4,000 more. If the voided 20,000
    // slipped in, the first three tiles would read 32,000, 40,000 and 44,000.
    const std::vector<TileText> want = {
        {"Today's sales", "UGX 12,000", TileTone::Teal},
        {"This month", "UGX 20,000", TileTone::Dark},
        {"Total POS revenue", "UGX 24,000", TileTone::Green},
        {"Active products", "2", TileTone::Dark},
        {"Low-stock items", "0", TileTone::Grey},
    };
    DashboardOverview o = dashboard_overview();
    // No business type is set in this test, so this also pins the stock overview as the default.
    EXPECT_EQ(o.kind, OverviewKind::Stock);
    EXPECT_EQ(tiles_of(o), want);
    EXPECT_TRUE(o.low_stock.empty());  // the service at 0 is never low stock
}

TEST_F(DashboardOverviewTest, LowStockListsActiveGoodsAtOrBelowReorderSmallestFirst) {
    struct Item {
        const char* name;
        double stock, reorder;
        const char* kind;
        bool active;
    };
    // Listed so that neither the order of insertion (Soap, Rice, Bread) nor the alphabet (Bread,
    // Rice, Soap) gives the expected result by chance.
    const Item items[] = {
        {"Soap", 2.5, 5, "Product", true},     // below
        {"Rice", 5, 5, "Product", true},       // at the level
        {"Salt", 6, 5, "Product", true},       // above
        {"Manicure", 0, 5, "Service", true},   // a service never is
        {"Old tea", 0, 5, "Product", false},   // inactive
        {"Bread", 0, 3, "Product", true},      // smallest stock first
    };
    for (const Item& i : items) {
        auto id = add_product({.name = i.name, .stock = i.stock, .kind = i.kind});
        // The reorder level and the active flag are written in a second step, after the product
        // exists, because the helper call above sets neither.
        ex("UPDATE products SET reorder_level = ?, active = ? WHERE id = ?",
           {i.reorder, i.active ? 1 : 0, id});
    }
    DashboardOverview o = dashboard_overview();
    std::vector<std::string> names;
    for (const LowStockItem& l : o.low_stock) names.push_back(l.name);
    // By stock: Bread 0, Soap 2.5, Rice 5. Rice shows that a stock equal to its reorder level
    // already counts as low.
    EXPECT_EQ(names, (std::vector<std::string>{"Bread", "Soap", "Rice"}));
    EXPECT_DOUBLE_EQ(o.low_stock[1].stock, 2.5);
    EXPECT_DOUBLE_EQ(o.low_stock[1].reorder, 5);
    EXPECT_EQ(o.low_stock[1].unit, "pcs");
    // Six products less the inactive Old tea. The Manicure service counts as active although it
    // can't be low on stock.
    EXPECT_EQ(tiles_of(o)[3], (TileText{"Active products", "5", TileTone::Dark}));
    // The tone follows the count: red with three items here, grey with none in the shop test.
    EXPECT_EQ(tiles_of(o)[4], (TileText{"Low-stock items", "3", TileTone::Red}));
}

TEST_F(DashboardOverviewTest, SalonCountsLiveClientsAndCommissionByPerson) {
    // The setting must be in place before the overview is read, since it decides which tiles and
    // which list come back.
    set_setting("business_type", "Salon / Barbershop");
    auto cut = add_product({.name = "Haircut", .price = 10000, .stock = 0, .kind = "Service",
                            .commission_pct = 10});
    auto braid = add_product({.name = "Braids", .price = 30000, .stock = 0, .kind = "Service",
                              .commission_pct = 20});
    // Amina's sales also carry the till's login. The rows below credit them to her, so staff takes
    // precedence over served_by, which is used when no staff is named.
    SaleDetails amina{.served_by = "till", .staff = "Amina"};
    SaleDetails by_till{.served_by = "till"};
    SaleDetails nobody{};
    // Two weeks before today: its 30,000 belongs in the month and the total, but not in today's
    // sales, clients or commission.
    sell_at("2026-12-01T10:00:00", {line_for(braid, 1)}, amina);
    sell_at("2026-12-15T09:00:00", {line_for(cut, 1)}, amina);
    sell_at("2026-12-15T10:00:00", {line_for(braid, 1)}, amina);
    sell_at("2026-12-15T11:00:00", {line_for(cut, 1)}, by_till);
    sell_at("2026-12-15T11:30:00", {line_for(cut, 2)}, nobody);
    sell_at("2026-12-15T12:00:00", {line_for(braid, 2)}, by_till, true);

    DashboardOverview o = dashboard_overview();
    EXPECT_EQ(o.kind, OverviewKind::Services);
    EXPECT_TRUE(o.services);
    // Today is 10,000 + 30,000 + 10,000 + 20,000 = 70,000 from four sales. A client is a sale and
    // not a unit, so the sale of two haircuts adds one. Commission is 1,000 + 6,000 for Amina,
    // 1,000 for the till and 2,000 for the sale naming nobody, 10,000 in all.
    const std::vector<TileText> want = {
        {"Today's sales", "UGX 70,000", TileTone::Teal},
        {"This month", "UGX 100,000", TileTone::Dark},
        {"Total revenue", "UGX 100,000", TileTone::Green},
        {"Clients today", "4", TileTone::Dark},
        {"Commission today", "UGX 10,000", TileTone::Teal},
    };
    EXPECT_EQ(tiles_of(o), want);
    // Rows run from the highest sales down: 40,000, 20,000, 10,000. The size is asserted first
    // because the lines below index into the list.
    ASSERT_EQ(o.staff_today.size(), 3u);
    EXPECT_EQ(o.staff_today[0].person, "Amina");
    EXPECT_EQ(o.staff_today[0].clients, 2);
    EXPECT_DOUBLE_EQ(o.staff_today[0].sales, 40000);
    EXPECT_DOUBLE_EQ(o.staff_today[0].commission, 7000);
    EXPECT_EQ(o.staff_today[1].person, "(no cashier)");  // neither staff nor served_by
    EXPECT_TRUE(o.staff_today[1].no_cashier);
    EXPECT_DOUBLE_EQ(o.staff_today[1].sales, 20000);
    EXPECT_EQ(o.staff_today[2].person, "till");
    EXPECT_EQ(o.staff_today[2].clients, 1);  // the voided sale is not a client
    EXPECT_TRUE(o.low_stock.empty());
}

// Today's sales that name nobody (missing, empty or blank staff and cashier) share one row
// of their own, apart from every real name, a user called "-" included; voided sales are in
// none.
TEST_F(DashboardOverviewTest, StaffTodayKeepsSalesWithoutACashierApartFromEveryName) {
    set_setting("business_type", "Salon / Barbershop");
    // Both names are a Value so that a missing one (null) can be told from an empty or blank one
    // in the stored row.
    struct Case {
        Value staff, served_by;
        double total;
        int voided;
    } sales[] = {
        {nullptr, nullptr, 700, 0}, {"", "", 200, 0},    {"  ", " ", 50, 0},
        {" ", nullptr, 10, 0},      {"-", "", 400, 0},   {"", "-", 30, 0},
        {nullptr, "amy", 1000, 0},  {"bob", "-", 5000, 0},
        {nullptr, nullptr, 9000, 1}, {"-", "-", 9000, 1},
    };
    int n = 0;
    // Rows are inserted directly to store these exact nulls and blanks. The date is the suite's
    // fixed today, without which the staff list would be empty, and the counter gives each sale
    // its own reference.
    for (const Case& c : sales)
        ex("INSERT INTO sales(sale_ref, sale_date, total, staff, served_by, voided) "
           "VALUES(?, '2026-12-15', ?, ?, ?, ?)",
           {"S" + std::to_string(++n), c.total, c.staff, c.served_by, c.voided});
    // The unnamed row is 700 + 200 + 50 + 10 = 960 from four sales. The "-" row is 400 with "-" as
    // staff plus 30 where staff is empty and the cashier is "-". Bob keeps his 5,000 because his
    // staff name outranks the "-" beside it. The no_cashier flag, and not the label, tells the
    // unnamed row from a person.
    struct Expected {
        const char* person;
        bool no_cashier;
        int clients;
        double sales;
    } expected[] = {
        {"bob", false, 1, 5000},
        {"amy", false, 1, 1000},
        {"(no cashier)", true, 4, 960},
        {"-", false, 2, 430},
    };
    DashboardOverview o = dashboard_overview();
    ASSERT_EQ(o.staff_today.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].person);
        EXPECT_EQ(o.staff_today[i].person, expected[i].person);
        EXPECT_EQ(o.staff_today[i].no_cashier, expected[i].no_cashier);
        EXPECT_EQ(o.staff_today[i].clients, expected[i].clients);
        EXPECT_DOUBLE_EQ(o.staff_today[i].sales, expected[i].sales);
    }
}

TEST_F(DashboardOverviewTest, AgentSeesTheFloatDayAndEveryAccount) {
    set_setting("business_type", "Mobile Money / Agent Banking");
    auto mtn = add_float_account("MTN Float", 500000, "MTN");
    record_float_txn(cash_account_id(), "Adjustment (+/-)", 300000, Value(), "", "", "",
                     duvarin::testing::manager_approval("boss"));
    // A deposit puts cash in the drawer and a withdrawal takes it out. The last argument is the
    // commission, 325 + 300 = 625 for today.
    record_float_txn(mtn, "Customer deposit (cash in)", 50000, 325);
    record_float_txn(mtn, "Customer withdrawal (cash out)", 20000, 300);
    {
        // The braces end the guard before the overview is read, so "today" is the 15th again. This
        // deposit is then outside today's tiles but still part of the drawer's balance.
        clock::FixedClock yesterday("2026-12-14T12:00:00");
        record_float_txn(mtn, "Customer deposit (cash in)", 7000, 100);
    }
    DashboardOverview o = dashboard_overview();
    EXPECT_EQ(o.kind, OverviewKind::Agency);
    // The drawer is a running balance: 300,000 + 50,000 - 20,000 + 7,000 = 337,000. Float
    // transactions are not sales, so today's sales stay at 0.
    const std::vector<TileText> want = {
        {"Today's sales", "UGX 0", TileTone::Teal},
        {"Deposits today", "UGX 50,000", TileTone::Green},
        {"Withdrawals today", "UGX 20,000", TileTone::Dark},
        {"Commission today", "UGX 625", TileTone::Teal},
        {"Cash drawer", "UGX 337,000", TileTone::Dark},
    };
    EXPECT_EQ(tiles_of(o), want);
    // The account added above comes first and the cash drawer after it, listed as an account of
    // kind "cash".
    ASSERT_EQ(o.float_accounts.size(), 2u);
    EXPECT_EQ(o.float_accounts[0].name, "MTN Float");
    EXPECT_EQ(o.float_accounts[1].kind, "cash");
    EXPECT_TRUE(o.staff_today.empty());
    EXPECT_TRUE(o.low_stock.empty());
}

TEST_F(DashboardOverviewTest, TopItemsCountOnlyLiveLinesOfAllTime) {
    auto a = add_product({.name = "Apples", .price = 1000, .stock = 100});
    auto b = add_product({.name = "Beans", .price = 3000, .stock = 100});
    auto c = add_product({.name = "Cocoa", .price = 50000, .stock = 100});
    auto d = add_product({.name = "Dates", .price = 1500, .stock = 100});
    // Nearly three years before today, to show that best sellers have no date limit: these four
    // Apples join the 2.5 sold today.
    sell_at("2024-01-05T10:00:00", {line_for(a, 4), line_for(b, 1)});
    sell_at("2026-12-15T10:00:00", {line_for(a, 2.5), line_for(d, 2)});
    // Voided: Beans lose part of their figure, Cocoa was only ever sold in a voided sale.
    sell_at("2026-12-15T11:00:00", {line_for(b, 10), line_for(c, 1)}, {}, true);

    std::vector<TopItem> top = dashboard_overview().top;
    // Counting the voided sale would put Cocoa first with 50,000 and Beans second with 33,000, so
    // both the size and the order would fail.
    ASSERT_EQ(top.size(), 3u);
    // Apples 6,500 (6.5 units), then Beans and Dates tie at 3,000, by name.
    EXPECT_EQ(top[0].name, "Apples");
    EXPECT_DOUBLE_EQ(top[0].revenue, 6500);
    EXPECT_DOUBLE_EQ(top[0].qty, 6.5);
    EXPECT_EQ(top[1].name, "Beans");
    EXPECT_DOUBLE_EQ(top[1].revenue, 3000);
    EXPECT_DOUBLE_EQ(top[1].qty, 1);
    EXPECT_EQ(top[2].name, "Dates");
}

TEST_F(DashboardOverviewTest, TopItemsKeepTheTenBest) {
    // Item 101 earns 1,000 and Item 112 earns 12,000. The ten best end at 3,000, which is Item
    // 103, so Items 101 and 102 fall off. The lowest earner is created first, so the order of
    // creation can't pass for the ranking.
    for (int i = 1; i <= 12; ++i) {
        auto p = add_product({.name = "Item " + std::to_string(100 + i), .price = 1000.0 * i});
        sell_at("2026-12-15T10:00:00", {line_for(p, 1)});
    }
    std::vector<TopItem> top = dashboard_overview().top;
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top.front().name, "Item 112");
    EXPECT_EQ(top.back().name, "Item 103");
}

TEST_F(DashboardOverviewTest, RecentSalesAreTheNewestHundredWithVoidsMarked) {
    auto p = add_product({.name = "Pen", .price = 500, .stock = 1000});
    std::int64_t first = sell_at("2026-12-14T10:00:00", {line_for(p, 1)});
    // With the sale before and the one after, this makes 102. The list then holds the last sale
    // and 99 of these hundred.
    for (int i = 0; i < 100; ++i) sell_at("2026-12-15T10:00:00", {line_for(p, 1)});
    SaleDetails named{.customer_name = "Okello", .method = "Mobile Money"};
    std::int64_t last = sell_at("2026-12-15T17:00:00", {line_for(p, 3)}, named, true);

    std::vector<RecentSale> recent = dashboard_overview().recent;
    ASSERT_EQ(recent.size(), 100u);
    EXPECT_EQ(recent.front().id, last);
    // Unlike the revenue figures, this list keeps a voided sale, with its mark and its full total
    // of 3 x 500.
    EXPECT_TRUE(recent.front().voided);
    EXPECT_EQ(recent.front().customer, "Okello");
    EXPECT_EQ(recent.front().method, "Mobile Money");
    EXPECT_EQ(recent.front().date, "2026-12-15");
    EXPECT_DOUBLE_EQ(recent.front().total, 1500);
    EXPECT_FALSE(recent[1].voided);
    for (const RecentSale& s : recent) EXPECT_NE(s.id, first);  // the 102nd newest is gone
}

TEST_F(DashboardOverviewTest, BackupDaysComeWithTheFigures) {
    // With no automatic backup on record the count is 999, a large number instead of an error or a
    // zero that would read as "today".
    EXPECT_EQ(dashboard_overview().days_since_backup, 999);
    set_setting("last_auto_backup", "2026-12-07");
    // From 7 December to the fixed 15 December is 8 days.
    EXPECT_EQ(dashboard_overview().days_since_backup, 8);
}

}  // namespace
}  // namespace duvarin
