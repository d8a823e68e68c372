/*
 * Builds the dashboard from the feature flags: they pick a kind, and the kind picks the five tiles
 * and the one left-hand list to fill. The best sellers, the recent rows and the backup age are
 * added for every kind. Sales, staff and best-seller figures come from running-total tables, with
 * returns taken off the sales sums here, while the recent list reads the sales and returns tables
 * directly. The agency's float summary runs first, and the other queries then share one snapshot.
 */
#include "core/reports/dashboard_overview.h"

#include <algorithm>
#include <optional>

#include "core/agency/float_day.h"
#include "core/reports/staff_performance.h"
#include "core/store/backup_age.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/profile.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

struct SalesSums {
    double today = 0;
    double month = 0;
    double all_time = 0;
};

// One pass over the running totals of the live sales (a row a day and method), one over
// the returns.
SalesSums sales_sums(const std::string& today) {
    // The first seven characters of a day are its month: 2024-03-15 gives 2024-03. Both queries
    // take the same two values, in the order of their placeholders.
    const Params days = {today, today.substr(0, 7)};
    // An aggregate without GROUP BY gives one row even on an empty table, and TOTAL gives 0.0
    // where SUM would give NULL, so the row is read without a check.
    auto r = q1("SELECT TOTAL(total) AS all_time, "
                "TOTAL(CASE WHEN day = ? THEN total END) AS today, "
                "TOTAL(CASE WHEN substr(day, 1, 7) = ? THEN total END) AS month "
                "FROM sale_day_totals WHERE voided = 0",
                days);
    auto back = q1("SELECT TOTAL(total) AS all_time, "
                   "TOTAL(CASE WHEN return_date = ? THEN total END) AS today, "
                   "TOTAL(CASE WHEN substr(return_date, 1, 7) = ? THEN total END) AS month "
                   "FROM returns",
                   days);
    // With 500 sold today and 80 returned today the figure is 420. A return counts on its own day,
    // so one made today for last month's sale lowers this month, and a day can fall below zero.
    return {r->real("today") - back->real("today"), r->real("month") - back->real("month"),
            r->real("all_time") - back->real("all_time")};
}

// HAVING drops a person whose entries for the day do not add up to more than 0. On equal sales the
// row without a name comes after the named ones, because person = '' is 0 for a name and 1 for
// none.
std::vector<StaffToday> staff_today(const std::string& today) {
    std::vector<StaffToday> out;
    // A return made today lowers its sale's person's figure; the commission stays earned.
    for (const Row& r :
         q("SELECT person, SUM(clients) AS clients, TOTAL(revenue) AS sales, "
           "TOTAL(commission) AS commission FROM person_day_totals WHERE day = ? "
           "GROUP BY person HAVING SUM(entries) > 0 ORDER BY sales DESC, person = '', person",
           {today})) {
        // Taken from the stored empty name before the label replaces it, so somebody whose name
        // reads like the label keeps the flag false.
        const bool nobody = r.text("person").empty();
        out.push_back({nobody ? NO_CASHIER : r.text("person"),
                       static_cast<int>(r.integer("clients")), r.real("sales"),
                       r.real("commission"), nobody});
    }
    return out;
}

// An item exactly at its reorder level is listed: with a level of 5, a stock of 5 is in and 6 is
// out. A product without a kind counts as a product, not a service.
std::vector<LowStockItem> low_stock() {
    std::vector<LowStockItem> out;
    for (const Row& r : q("SELECT name, stock_qty, reorder_level, unit FROM products "
                          "WHERE active = 1 AND COALESCE(kind, 'Product') <> 'Service' "
                          "AND stock_qty <= reorder_level ORDER BY stock_qty, name"))
        out.push_back({r.text("name"), r.real("stock_qty"), r.real("reorder_level"),
                       r.text("unit")});
    return out;
}

// Reads up to 100 rows from each table, since sales or returns alone could fill the list, then
// merges them and cuts the result to 100.
std::vector<RecentSale> recent_sales() {
    // Carries the creation time for the sort only; RecentSale has no field for it.
    struct Listed {
        RecentSale sale;
        std::string moment;
    };
    std::vector<Listed> listed;
    for (const Row& r : q("SELECT id, sale_ref, sale_date, customer_name, total, payment_method, "
                          "voided, created_at FROM sales ORDER BY id DESC LIMIT ?",
                          {OVERVIEW_RECENT_SALES}))
        listed.push_back({{r.integer("id"), r.text("sale_ref"), r.text("sale_date"),
                           r.text("customer_name"), r.real("total"), r.text("payment_method"),
                           r.integer("voided") == 1},
                          r.text("created_at")});
    const Rows returns = q("SELECT id, return_ref, return_date, customer_name, total, "
                           "refund_method, created_at FROM returns ORDER BY id DESC LIMIT ?",
                           {OVERVIEW_RECENT_SALES});
    // Subtracting from 0.0 instead of negating keeps a return worth 0 at plain zero, as negating
    // 0.0 would give -0.0.
    for (const Row& r : returns)
        listed.push_back({{r.integer("id"), r.text("return_ref"), r.text("return_date"),
                           r.text("customer_name"), 0.0 - r.real("total"),
                           r.text("refund_method"), false, true},
                          r.text("created_at")});
    // Returns take their place by day and time; sales alone stay by id.
    if (!returns.empty())
        std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
            // Both comparisons are of text, newest first. Entries equal in day and moment keep the
            // order they were pushed in, sales before returns.
            if (a.sale.date != b.sale.date) return a.sale.date > b.sale.date;
            return a.moment > b.moment;
        });
    std::vector<RecentSale> out;
    for (Listed& l : listed) {
        if (out.size() == static_cast<std::size_t>(OVERVIEW_RECENT_SALES)) break;
        out.push_back(std::move(l.sale));
    }
    return out;
}

std::string count_text(std::size_t n) { return std::to_string(n); }

}  // namespace

std::vector<TopItem> all_time_top_items(int limit) {
    // From the running totals (sale_totals.h): a row per name. A name sold only in voided
    // sales drops out by its live line count, one whose units all came back by its quantity.
    std::vector<TopItem> out;
    // The small bound on qty absorbs rounding residue: 0.1 and 0.2 sold and 0.3 returned can leave
    // about 5.6e-17, which is above 0 but means nothing is left sold.
    for (const Row& r : q("SELECT name, qty, revenue FROM name_totals WHERE lines > 0 AND "
                          "qty > 1e-9 ORDER BY revenue DESC, name LIMIT ?",
                          {limit}))
        out.push_back({r.text("name"), r.real("qty"), r.real("revenue")});
    return out;
}

DashboardOverview dashboard_overview() {
    DashboardOverview o;
    const Features f = features();
    // Agency wins when both flags are set; o.services still records the services flag in that
    // case.
    o.kind = f.agency ? OverviewKind::Agency
             : f.services ? OverviewKind::Services
                          : OverviewKind::Stock;
    o.services = f.services;
    // Read once and handed on, so the tiles and lists use the same day even if midnight passes
    // during the call.
    const std::string today = clock::today();
    // The float summary may first create the Cash drawer, a write: it comes before the
    // consistent read of the rest.
    std::optional<FloatSummary> floats;
    // Filled exactly when the kind is Agency, which is why that case below may dereference it
    // unchecked.
    if (o.kind == OverviewKind::Agency) floats = float_summary(today);

    ReadSnapshot snapshot;
    const std::string currency = get_setting("currency", DEFAULT_CURRENCY);
    o.currency = currency;
    auto cash = [&](double x) { return money_in(currency, x); };
    const SalesSums sums = sales_sums(today);

    switch (o.kind) {
        case OverviewKind::Agency:
            o.float_accounts = floats->accounts;
            o.tiles = {{"Today's sales", cash(sums.today), TileTone::Teal},
                       {"Deposits today", cash(floats->deposits), TileTone::Green},
                       {"Withdrawals today", cash(floats->withdrawals), TileTone::Dark},
                       {"Commission today", cash(floats->commission), TileTone::Teal},
                       {"Cash drawer", cash(floats->cash), TileTone::Dark}};
            break;
        case OverviewKind::Services: {
            o.staff_today = staff_today(today);
            int clients = 0;
            double commission = 0;
            // Summed from the listed rows, the nameless one included, so both tiles agree with the
            // list beside them.
            for (const StaffToday& s : o.staff_today) {
                clients += s.clients;
                commission += s.commission;
            }
            o.tiles = {{"Today's sales", cash(sums.today), TileTone::Teal},
                       {"This month", cash(sums.month), TileTone::Dark},
                       {"Total revenue", cash(sums.all_time), TileTone::Green},
                       {"Clients today", count_text(static_cast<std::size_t>(clients)),
                        TileTone::Dark},
                       {"Commission today", cash(commission), TileTone::Teal}};
            break;
        }
        case OverviewKind::Stock: {
            o.low_stock = low_stock();
            // Counts services too, unlike the low-stock list, so the two tiles do not cover the
            // same set of products.
            const auto active = static_cast<std::size_t>(
                q1("SELECT COUNT(*) AS n FROM products WHERE active = 1")->integer("n"));
            const std::size_t low = o.low_stock.size();
            o.tiles = {{"Today's sales", cash(sums.today), TileTone::Teal},
                       {"This month", cash(sums.month), TileTone::Dark},
                       {"Total POS revenue", cash(sums.all_time), TileTone::Green},
                       {"Active products", count_text(active), TileTone::Dark},
                       {"Low-stock items", count_text(low), low > 0 ? TileTone::Red : TileTone::Grey}};
            break;
        }
    }
    o.top = all_time_top_items();
    o.recent = recent_sales();
    o.days_since_backup = days_since_backup();
    return o;
}

}  // namespace duvarin
