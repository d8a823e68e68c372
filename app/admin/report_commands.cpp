// report business | z | momo | alerts: the owner's figures from the back office.
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/admin/registry.h"
#include "core/reports/day_close.h"
#include "core/reports/period_report.h"
#include "core/reports/stock_alerts.h"
#include "core/store/money.h"
#include "core/store/wire_json.h"

namespace duvarin::admin {
namespace {

using nlohmann::json;

// Report objects keep the key order these commands have always printed (sorted).
json rows_json(const Rows& rows) {
    // Converting to plain json sorts the keys of each row, because its objects are ordered maps.
    return json(rows_to_wire(rows));
}

// Each inner pair starts with a string, so the braces build an object and not a list of lists.
json summary_json(const CashSummary& s) {
    return {{"cash", s.cash}, {"momo", s.momo}, {"card", s.card},
            {"other", s.other}, {"count", s.count}, {"total", s.total}};
}

// Builds the three lists first and then places them beside the single figures. The numbers stay
// raw, so a reader of the JSON does its own formatting.
json period_json(const PeriodReport& r) {
    // Declared as arrays from the start, so a period without sales prints [] for each list and not
    // null.
    json top = json::array(), staff = json::array(), momo = json::array();
    for (const auto& t : r.top) top.push_back({{"name", t.name}, {"qty", t.qty}, {"revenue", t.revenue}});
    for (const auto& s : r.staff)
        staff.push_back({{"person", s.person}, {"clients", s.clients}, {"revenue", s.revenue}});
    for (const auto& m : r.momo) momo.push_back({{"provider", m.provider}, {"n", m.n}, {"amount", m.amount}});
    return {{"sales", r.sales}, {"tx", r.tx}, {"discount", r.discount}, {"cash", r.cash},
            {"momo_total", r.momo_total}, {"card", r.card}, {"voids_n", r.voids_n},
            {"voids_s", r.voids_s}, {"returns_n", r.returns_n}, {"returns_s", r.returns_s},
            {"cogs", r.cogs}, {"expenses", r.expenses},
            {"gross", r.gross}, {"net", r.net}, {"top", top}, {"staff", staff}, {"momo", momo}};
}

// `mark` adds a word at the end of a row that needs one.
void print_rows(const char* title, const Rows& rows, const std::vector<const char*>& cols,
                const std::function<const char*(const Row&)>& mark = {}) {
    // The count is printed even when it is 0, so an empty list still shows its title.
    std::cout << title << " (" << rows.size() << ")\n";
    for (const Row& r : rows) {
        std::cout << " ";
        // Columns are printed in the order of cols, two spaces apart and without alignment. The
        // "-" is the fallback for a value that is missing, so a gap does not shift the reading of
        // the columns after it.
        for (const char* c : cols) std::cout << "  " << r.text(c, "-");
        // The mark is optional, and calling an empty std::function throws, so it is tested for
        // each row.
        if (mark) std::cout << mark(r);
        std::cout << "\n";
    }
}

// One set of arguments serves all four reports. A command reads only the fields that it has
// options for.
struct Args {
    std::string from, to, day, label;
    bool json = false;
};

const bool registered = register_commands([](CLI::App& app) {
    // Shared safely between the reports because require_subcommand(1) lets one run choose a single
    // report. It is static because the options write into it during parsing, after this setup has
    // returned.
    static Args a;
    auto* report = app.add_subcommand("report", "Reports: business, z, momo, alerts");
    report->require_subcommand(1);

    auto* business = report->add_subcommand("business", "The owner's business report");
    business->add_option("FROM", a.from, "First day, YYYY-MM-DD")->required();
    business->add_option("TO", a.to, "Last day, YYYY-MM-DD")->required();
    business->add_option("--label", a.label, "Period wording, as Today");
    business->add_flag("--json", a.json, "Print the figures as JSON");
    // The two forms take separate paths: JSON is built here from period_report, while
    // business_report_text makes the whole text itself and is the only one to use the label.
    business->callback([] {
        if (a.json)
            std::cout << period_json(period_report(a.from, a.to)).dump(2) << "\n";
        else
            std::cout << business_report_text(a.from, a.to, a.label) << "\n";
    });

    auto* z = report->add_subcommand("z", "The Z report of a day");
    z->add_option("DAY", a.day, "YYYY-MM-DD")->required();
    z->add_flag("--json", a.json, "Print as JSON");
    z->callback([] {
        // The report is computed once and handed to either form, so the text is made from the same
        // result that the JSON would show.
        ZReport r = zreport(a.day);
        if (!a.json) {
            std::cout << zreport_text(a.day, r) << "\n";
            return;
        }
        json cashiers = json::array();
        // no_cashier is a separate flag in each entry, so a reader of the JSON need not tell from
        // the name whether a cashier was recorded.
        for (const auto& c : r.by_cashier) cashiers.push_back(
                {{"cashier", c.cashier}, {"n", c.n}, {"total", c.total}, {"no_cashier", c.no_cashier}});
        // The outer braces hold pairs that each begin with a string, which nlohmann::json turns
        // into one object. A member added in another shape would turn the whole into an array.
        std::cout << json{{"summary", summary_json(r.summary)}, {"discounts", r.discounts},
                          {"void_count", r.void_count}, {"void_total", r.void_total},
                          {"refund_count", r.refund_count}, {"refund_total", r.refund_total},
                          {"cash_refunds", r.cash_refunds}, {"by_cashier", cashiers}}.dump(2)
                  << "\n";
    });

    auto* momo = report->add_subcommand("momo", "Mobile-money sales over a range of days");
    momo->add_option("FROM", a.from, "First day")->required();
    momo->add_option("TO", a.to, "Last day")->required();
    momo->add_flag("--json", a.json, "Print as JSON");
    momo->callback([] {
        // Fetched before the choice of form, so the rows, the provider sums and the total come
        // from one call.
        MomoReport m = momo_report(a.from, a.to);
        if (a.json) {
            json providers = json::array();
            // Providers become a list of small objects rather than one object keyed by name, which
            // keeps the order of by_provider; an object would sort them.
            for (const auto& [p, amount] : m.by_provider) providers.push_back({{"provider", p}, {"amount", amount}});
            std::cout << json{{"rows", rows_json(m.rows)}, {"total", m.total}, {"by_provider", providers}}.dump(2)
                      << "\n";
            return;
        }
        print_rows("Mobile-money sales", m.rows,
                   {"sale_date", "sale_ref", "momo_provider", "momo_ref", "total", "served_by"});
        // The text form gives one sum per provider after the rows, then the overall total, all
        // formatted with money.
        for (const auto& [p, amount] : m.by_provider) std::cout << p << ": " << money(amount) << "\n";
        std::cout << "Total: " << money(m.total) << "\n";
    });

    auto* alerts = report->add_subcommand("alerts", "Expiring, dead and to-reorder stock");
    alerts->add_flag("--json", a.json, "Print as JSON");
    alerts->callback([] {
        // The 30 and 60 days are written out again in the titles below, so change the number and
        // its title together. All three lists are fetched even when one of them turns out empty.
        Rows exp = expiring_soon(30), dead = dead_stock(60), reorder = reorder_list();
        if (a.json) {
            std::cout << json{{"expiring_soon", rows_json(exp)}, {"dead_stock", rows_json(dead)},
                              {"reorder_list", rows_json(reorder)}}.dump(2)
                      << "\n";
            return;
        }
        // The list can hold goods that are already past their date. The row's expired column is 1
        // for those, and the mark adds the word at the end of the line.
        print_rows("Expiring within 30 days", exp, {"expiry_date", "name", "batch_no", "qty", "unit"},
                   [](const Row& r) { return r.integer("expired") == 1 ? "  EXPIRED" : ""; });
        print_rows("Not sold for 60 days", dead, {"name", "stock_qty", "last_sold"});
        print_rows("To reorder", reorder, {"name", "stock_qty", "reorder_level", "unit"});
    });
});

}  // namespace
}  // namespace duvarin::admin
