// The running totals after a seeded random day-to-day mix of everything that changes them:
// sales of every kind, voids, returns, cost price changes, product imports, a restore of an
// earlier backup and of a file from before the totals existed. After each stretch the
// totals must equal a recount from the lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/maintenance/backup.h"
#include "core/maintenance/product_csv.h"
#include "core/maintenance/restore.h"
#include "core/sales/sale.h"
#include "core/sales/sale_return.h"
#include "core/sales/stock.h"
#include "core/sales/void_sale.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/sale_totals.h"
#include "tests/support/shop.h"
#include "tests/support/temp_store.h"

namespace duvarin {
namespace {

using namespace duvarin::testing;

// Each helper makes one random kind of change through the pools products_ and refs_, which must
// hold only ids and refs present in the live database. The draws come from one generator, so
// adding or removing a draw anywhere changes everything that follows it.
class SaleTotalsMix : public StoreTest {
protected:
    void SetUp() override {
        // Products start at stock 0 and get their goods as a batch of 1000, dated 2027-01-01 for
        // the first up to 2027-06-01 for the sixth. Prices run from 500 to 1750, and every second
        // product has VAT.
        for (int i = 0; i < 6; ++i) {
            auto id = add_product({.name = "Item " + std::to_string(i), .price = 500.0 + 250 * i,
                                   .stock = 0, .cost = 300.0 + 125 * i, .vat = i % 2 == 0});
            add_batch(id, 1000, "B" + std::to_string(i), "2027-0" + std::to_string(1 + i % 9) + "-01");
            products_.push_back(id);
        }
        // The service has no batch, so carts can mix stocked goods with something that has no
        // stock.
        products_.push_back(add_product({.name = "Massage", .price = 20000, .stock = 0,
                                         .kind = "Service", .commission_pct = 10}));
    }

    void sell() {
        Cart cart;
        const int lines = 1 + static_cast<int>(rng_() % 4);
        for (int i = 0; i < lines; ++i) {
            const auto p = products_[rng_() % products_.size()];
            // Quantities are 0.5, 1, 1.5 or 2, and the same product may be drawn for more than one
            // line of a cart.
            cart.push_back(line_for(p, 0.5 * static_cast<double>(1 + rng_() % 4)));
        }
        SaleDetails d;
        static const char* const kMethods[] = {"Cash", "Mobile Money", "Card", "Credit / Account"};
        d.method = kMethods[rng_() % 4];
        // A million covers any cart: four lines of two massages at 20000 come to 160,000. Credit
        // sales pay nothing now and carry a customer's name.
        d.paid = d.method == "Credit / Account" ? 0.0 : 1e6;
        d.customer_name = d.method == "Credit / Account" ? "Okello" : "Walk-in";
        if (d.method == "Mobile Money" && rng_() % 2) {
            // The provider is sometimes left empty while the reference is filled in, so both forms
            // of a mobile money sale reach the totals.
            d.momo_provider = rng_() % 2 ? "MTN" : "";
            d.momo_ref = "TX" + std::to_string(rng_() % 100000);
        }
        d.served_by = rng_() % 3 ? "amina" : "";
        d.staff = rng_() % 3 == 0 ? "Brian" : "";
        refs_.push_back(complete_sale(cart, d).ref);
    }

    std::optional<std::string> some_sale() {
        // Also keeps the draw below from taking a remainder by zero, which is undefined.
        if (refs_.empty()) return std::nullopt;
        return refs_[rng_() % refs_.size()];
    }

    void void_one() {
        auto ref = some_sale();
        if (!ref) return;
        // Refs stay in the pool after a void or return, so one can be drawn again. The query then
        // finds no row and the step does nothing.
        auto id = q1("SELECT id FROM sales WHERE sale_ref = ? AND voided = 0 AND NOT EXISTS "
                     "(SELECT 1 FROM returns WHERE sale_id = sales.id)",
                     {*ref});
        if (id) void_sale(id->integer("id"), "mistake", manager_);
    }

    void return_one() {
        auto ref = some_sale();
        if (!ref) return;
        auto sale = find_sale_for_return(*ref);
        if (!sale || sale->voided) return;
        ReturnRequest r;
        r.sale_id = sale->sale_id;
        // Each line with something left is taken back whole, or skipped, by a coin toss.
        // Quantities are floating point, so a remainder of 1e-9 or less counts as nothing left.
        for (const ReturnableLine& l : sale->lines)
            if (l.returnable() > 1e-9 && rng_() % 2)
                r.lines.push_back({l.sale_item_id, l.returnable(), rng_() % 3 != 0});
        if (r.lines.empty()) return;
        r.reason = "Damaged";
        r.refund_to = "Cash";
        r.served_by = "amina";
        r.approval = manager_;
        return_sale(r);
    }

    void new_cost() {
        const auto p = products_[rng_() % products_.size()];
        // Written straight to the table, with a cost from 100.25 to 999.25. Sales already made
        // must still agree with their totals afterwards.
        ex("UPDATE products SET cost_price = ? WHERE id = ?",
           {100.0 + static_cast<double>(rng_() % 900) + 0.25, p});
    }

    void import_some() {
        const auto path = store_.dir() / ("import" + std::to_string(++imports_) + ".csv");
        // The stream is a temporary that closes at the end of the statement, so the whole file is
        // on disk before the import reads it. The counter gives each file and product a new name,
        // which the lookup by name relies on.
        std::ofstream(path) << "name,cost_price,selling_price,stock_qty\n"
                            << "Imported " << imports_ << ",700,1200,5000\n";
        import_products_from_csv(path);
        products_.push_back(q1("SELECT id FROM products WHERE name = ?",
                               {"Imported " + std::to_string(imports_)})
                                ->integer("id"));
    }

    void next_day() {
        ++day_;
        char moment[32];
        // Months are treated as 28 days long, so each date exists: day 27 is 2026-01-28 and day 28
        // is 2026-02-01. The mix has 300 steps, so the month cannot pass November.
        std::snprintf(moment, sizeof moment, "2026-%02d-%02dT10:00:00", 1 + day_ / 28, 1 + day_ % 28);
        clock_.reset();
        clock_.emplace(moment);
    }

    void expect_totals_agree(const std::string& when) {
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the differences.
        EXPECT_EQ(sale_totals_differences(), std::vector<std::string>{}) << when;
    }

    // The standard fixes the output of mt19937 for a given seed, and the helpers use plain
    // remainders instead of distributions, whose results may differ between libraries.
    std::mt19937 rng_{20261218};
    std::vector<std::int64_t> products_;
    std::vector<std::string> refs_;
    int imports_ = 0;
    int day_ = 0;
    std::optional<clock::FixedClock> clock_{std::in_place, "2026-01-01T10:00:00"};
    const Approval manager_ = manager_approval("Mary K");
};

TEST_F(SaleTotalsMix, TotalsEqualARecountAfterEveryKindOfWrite) {
    const auto backup = store_.dir() / "earlier.db";
    for (int step = 0; step < 300; ++step) {
        const int pick = static_cast<int>(rng_() % 100);
        // Of 100 picks, 55 are sales, 10 voids, 13 returns, 8 cost changes, 4 imports and 10 a new
        // day.
        if (pick < 55) sell();
        else if (pick < 65) void_one();
        else if (pick < 78) return_one();
        else if (pick < 86) new_cost();
        else if (pick < 90) import_some();
        else next_day();
        if (step == 120) backup_to(backup);
        // Checks fall after steps 49, 99 and so on up to 299. The backup at step 120 lies between
        // two of them.
        if (step % 50 == 49) expect_totals_agree("after step " + std::to_string(step));
    }
    // Voids and returns may quietly do nothing, so these make sure that some really took place.
    EXPECT_GT(count_rows("sales", "voided = 1"), 0);
    EXPECT_GT(count_rows("returns"), 0);

    // An earlier backup brought back: its totals are its own, not today's.
    ASSERT_TRUE(restore_from(backup));
    expect_totals_agree("after the restore");
    // Sales and products added after step 120 are gone from the restored data. The old pools would
    // hand out refs and ids that no longer exist.
    refs_.clear();
    products_.clear();
    for (const Row& r : q("SELECT id FROM products")) products_.push_back(r.integer("id"));
    for (int i = 0; i < 10; ++i) sell();
    expect_totals_agree("after selling on the restored data");
}

// A file written before the totals were kept gets them built from its lines when opened.
TEST_F(SaleTotalsMix, AnOlderFileGetsItsTotalsBuiltOnce) {
    for (int i = 0; i < 20; ++i) sell();
    void_one();
    return_one();
    const auto older = store_.dir() / "older.db";
    backup_to(older);
    {
        Connection c = Connection::open(older);
        // Triggers go before the tables, because one left on another table could still try to
        // write to a totals table that is gone. The block closes the connection before the file is
        // restored.
        for (const Row& t : c.query("SELECT name FROM sqlite_master WHERE type = 'trigger'"))
            c.exec_script("DROP TRIGGER " + t.text("name"));
        for (const std::string& table : SALE_TOTALS_TABLES) c.exec_script("DROP TABLE " + table);
    }
    // Read from the live database, which has not changed since the backup. Afterwards the number
    // of rows must match, so a rebuild that added rows twice or missed some would show.
    const auto before = q("SELECT * FROM sale_day_totals ORDER BY day, payment_method, voided");
    ASSERT_TRUE(restore_from(older));
    expect_totals_agree("after opening the older file");
    EXPECT_EQ(q("SELECT * FROM sale_day_totals ORDER BY day, payment_method, voided").size(),
              before.size());
}

}  // namespace
}  // namespace duvarin
