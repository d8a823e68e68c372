/*
 * Gathers the figures of a day range into one record and words that record as chat text.
 * period_report runs its queries under a single snapshot, mostly over per-day total tables, and
 * derives the two profits last, from figures already filled in. format_business_report takes its
 * figures from the record alone, so a caller that already holds one can word it without reading
 * the sales again. business_report_text chains the two, with the heading from the settings.
 */
#include "core/reports/period_report.h"

#include "core/reports/staff_performance.h"
#include "core/sales/goods_sold.h"
#include "core/sales/returns_in_range.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/payment_method.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// The running totals (sale_day_totals.h): a year is a few hundred rows, not every sale.
constexpr const char* kLive = " FROM sale_day_totals WHERE voided = 0 AND day BETWEEN ? AND ?";

// TOTAL gives 0.0 when the CASE matches no row, where SUM would give NULL, so a payment method
// without sales in the range still reads as a plain zero.
std::string takings_sum(Takings t) {
    return report_takings_sum_sql(t, "TOTAL(CASE WHEN {} THEN total END)", "0.0");
}

}  // namespace

PeriodReport period_report(const std::string& start, const std::string& end) {
    // Opened before the first query and held until the return, so a sale recorded while this runs
    // cannot show in one figure and be absent from another.
    ReadSnapshot snapshot;
    const Params range = {start, end};
    PeriodReport r;

    // One pass for the totals and the method figures (prefix match, ASCII case ignored).
    auto live = q1(std::string("SELECT TOTAL(n) AS n, COALESCE(SUM(total), 0) AS s, "
                               "COALESCE(SUM(discount), 0) AS d, ") +
                       takings_sum(Takings::Cash) + " AS cash, " +
                       takings_sum(Takings::MobileMoney) + " AS momo, " +
                       takings_sum(Takings::Card) + " AS card" + kLive,
                   range);
    // An aggregate without GROUP BY gives one row even for an empty range, so the row is used
    // without checking that it exists. TOTAL yields a floating-point count, hence the cast.
    r.tx = static_cast<int>(live->real("n"));
    r.sales = live->real("s");
    r.discount = live->real("d");
    r.cash = live->real("cash");
    r.momo_total = live->real("momo");
    r.card = live->real("card");

    // Voided sales are read apart: the live query asks for voided = 0, so their amounts are in
    // none of the figures above.
    auto voids = q1("SELECT TOTAL(n) AS n, COALESCE(SUM(total), 0) AS s FROM sale_day_totals "
                    "WHERE voided = 1 AND day BETWEEN ? AND ?",
                    range);
    r.voids_n = static_cast<int>(voids->real("n"));
    r.voids_s = voids->real("s");

    const ReturnedFigures back = returns_in_range(DayRange{start, end});
    r.returns_n = back.count;
    r.returns_s = back.total;

    // Already net of goods returned to the shelf, so the returns must not be taken off the cost a
    // second time.
    r.cogs = goods_sold_cost(DayRange{start, end});
    r.expenses = q1("SELECT COALESCE(SUM(total), 0) AS s FROM expenses "
                    "WHERE expense_date BETWEEN ? AND ?",
                    range)
                     ->real("s");

    // Lines given back in the range count against their product; a product whose units all
    // came back is no top seller.
    for (const Row& row :
         q("SELECT name, TOTAL(qty) AS qty, TOTAL(revenue) AS revenue FROM name_day_totals "
           "WHERE day BETWEEN ? AND ? GROUP BY name HAVING TOTAL(qty) > 1e-9 "
           "ORDER BY revenue DESC LIMIT 10",
           range))
        r.top.push_back({row.text("name"), row.real("qty"), row.real("revenue")});

    // A return lowers the takings of its sale's person, on the day of the return.
    for (const Row& row :
         q("SELECT person, SUM(clients) AS clients, TOTAL(revenue) AS revenue "
           "FROM person_day_totals WHERE day BETWEEN ? AND ? GROUP BY person "
           "HAVING SUM(entries) > 0 ORDER BY revenue DESC, person = '', person",
           range)) {
        // An empty person is the group of sales that name nobody. The flag tells it apart from a
        // real user who happens to be called NO_CASHIER's text; on equal revenue the query puts
        // this group after the named people, since person = '' is 1 there and 0 for them.
        const bool nobody = row.text("person").empty();
        r.staff.push_back({nobody ? NO_CASHIER : row.text("person"),
                           static_cast<int>(row.integer("clients")), row.real("revenue"), nobody});
    }

    // Providers whose counts add up to zero are dropped, so a range without mobile money leaves
    // the list empty and the text skips that section.
    for (const Row& row :
         q("SELECT provider, SUM(n) AS n, COALESCE(SUM(total), 0) AS amount "
           "FROM momo_day_totals WHERE day BETWEEN ? AND ? GROUP BY provider HAVING SUM(n) > 0",
           range))
        r.momo.push_back({row.text("provider"), static_cast<int>(row.integer("n")),
                          row.real("amount")});

    // Needs sales, returns_s, cogs and expenses set above. With sales 1000, returns 100, cogs 600
    // and expenses 50, net sales are 900, gross is 300 and net is 250.
    r.gross = r.net_sales() - r.cogs;
    r.net = r.gross - r.expenses;
    return r;
}

std::string format_business_report(const PeriodReport& r, const ReportHeading& heading,
                                   const std::string& period) {
    auto m = [&](double x) { return money_in(heading.currency, x); };
    std::vector<std::string> lines = {
        "*" + heading.company_name + " — Business report*",
        "Period: " + period,
        "",
        "Sales: " + m(r.sales) + "  (" + std::to_string(r.tx) + " sales)",
        "  Cash: " + m(r.cash),
        "  Mobile Money: " + m(r.momo_total),
        "  Card / Bank: " + m(r.card),
        "Discounts given: " + m(r.discount),
    };
    // Voids are shown for information only; the Sales line above never included them, so nothing
    // is subtracted here.
    if (r.voids_n != 0)
        lines.push_back("Voids: " + std::to_string(r.voids_n) + " (" + m(r.voids_s) + ")");
    // Net sales appears only beside returns, as without them it would repeat the Sales amount.
    if (r.returns_n != 0) {
        lines.push_back("Returns: " + std::to_string(r.returns_n) + " (" + m(r.returns_s) + ")");
        lines.push_back("Net sales: " + m(r.net_sales()));
    }
    lines.insert(lines.end(), {"", "Cost of goods: " + m(r.cogs), "Expenses: " + m(r.expenses),
                               "*Gross profit: " + m(r.gross) + "*",
                               "*Net profit: " + m(r.net) + "*"});
    if (!r.top.empty()) {
        lines.insert(lines.end(), {"", "*Top products:*"});
        // The record holds up to ten products, best revenue first; the text takes the first five,
        // or fewer when fewer sold.
        for (std::size_t i = 0; i < r.top.size() && i < 5; ++i)
            lines.push_back("• " + r.top[i].name + " — " + m(r.top[i].revenue) + " (" +
                            qty_text(r.top[i].qty) + ")");
    }
    if (!r.momo.empty()) {
        lines.insert(lines.end(), {"", "*Mobile Money:*"});
        for (const MomoFigure& f : r.momo)
            lines.push_back("• " + f.provider + ": " + m(f.amount) + " (" + std::to_string(f.n) + ")");
    }
    lines.push_back("");
    lines.push_back("Generated " + clock::format(clock::local_now(), "%Y-%m-%d %H:%M") +
                    " — Duvarin Business Manager");
    std::string out;
    // The line break goes before each line but the first, so the text has no trailing break, and
    // an empty entry becomes a blank line: "a", "", "b" gives "a\n\nb".
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

ReportHeading report_heading() {
    return {get_setting("company_name", "My business"),
            get_setting("currency", DEFAULT_CURRENCY)};
}

std::string business_report_text(const std::string& start, const std::string& end,
                                  const std::string& label) {
    PeriodReport r = period_report(start, end);
    // A given label wins; otherwise a one-day range shows its day once and a longer one shows
    // "start to end".
    std::string period = !label.empty() ? label : start == end ? start : start + " to " + end;
    return format_business_report(r, report_heading(), period);
}

}  // namespace duvarin
