// agency report, balance-sheet and staff: the owner's reports from the command line.
#include <cctype>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/admin/registry.h"
#include "core/agency/agency_report.h"
#include "core/reports/balance_sheet_view.h"
#include "core/reports/staff_performance.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/schema.h"
#include "core/store/wire_json.h"

namespace duvarin::admin {
namespace {

// Holds what one run typed after a subcommand. The agency report fills from, to and label, staff
// fills from, to and json, and a field its command has no option for keeps its default.
struct Range {
    std::string from, to;
    bool json = false;
    std::string label;
};

// Reports compare days as text, so a mistyped day would quietly give an empty report.
void check_day(const std::string& day, const char* which) {
    // The length is tested first, and && stops there, so the fixed positions 4 and 7 are read only
    // in a text of exactly 10 characters. "2026-7-05" has 9 and is refused here.
    bool ok = day.size() == 10 && day[4] == '-' && day[7] == '-';
    // These are the digit positions of YYYY-MM-DD. Once ok is false no further character is read,
    // so a short text is not indexed past its end. The cast is needed because isdigit is undefined
    // for negative char values.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        ok = ok && std::isdigit(static_cast<unsigned char>(day[i]));
    if (ok) {
        // Both pieces are known to be two digits by now, so stoi cannot throw, and "08" is read as
        // decimal 8. With "2026-13-05" month becomes 13 and the day is refused.
        int month = std::stoi(day.substr(5, 2)), d = std::stoi(day.substr(8, 2));
        ok = month >= 1 && month <= 12 && d >= 1 && d <= 31;
    }
    if (!ok) throw std::runtime_error(std::string(which) + " must be a day written YYYY-MM-DD.");
}

// Each end is checked by itself, FROM first, so when both are mistyped the message names FROM.
void check_range(const Range& r) {
    check_day(r.from, "FROM");
    check_day(r.to, "TO");
}

// The days are checked before init_db, so a typing mistake ends the command before the database is
// prepared.
void agency_report(const Range& r) {
    check_range(r);
    init_db();
    std::cout << agency_report_text(r.from, r.to, r.label) << "\n";
}

void balance(bool json) {
    init_db();
    BalanceSheet b = balance_sheet();
    if (json) {
        // The figures go out as plain numbers, without currency or grouping. nlohmann::json keeps
        // object keys sorted, so capital_in is printed first whatever the order here. The two
        // lists of rows pass through rows_to_wire to become JSON.
        nlohmann::json out = {{"stock", b.stock},
                              {"debtors", b.debtors},
                              {"floats", b.floats},
                              {"cash_drawer", b.cash_drawer},
                              {"fixed_assets", nlohmann::json(rows_to_wire(b.fixed_assets))},
                              {"fixed_total", b.fixed_total},
                              {"total_assets", b.total_assets},
                              {"liabilities", nlohmann::json(rows_to_wire(b.liabilities))},
                              {"liab_total", b.liab_total},
                              {"capital_in", b.capital_in},
                              {"drawings", b.drawings},
                              {"earnings", b.earnings},
                              {"equity", b.equity},
                              {"gap", b.gap}};
        std::cout << out.dump(2) << "\n";
        return;
    }
    // The text form is laid out by statement_lines, and the stored currency setting is used with
    // DEFAULT_CURRENCY as the fallback.
    for (const StatementLine& l : statement_lines(b, get_setting("currency", DEFAULT_CURRENCY))) {
        // A line without an amount is printed bare, so it carries no trailing padding. Other items
        // are padded to 36 characters, which starts their amounts in one column; setw has to be
        // given again for each row because it covers one output only.
        if (l.amount.empty())
            std::cout << l.item << "\n";
        else
            std::cout << std::left << std::setw(36) << l.item << l.amount << "\n";
    }
}

// One call to staff_performance supplies both the rows and the totals, so the JSON and the table
// show the same figures. The JSON has raw numbers, and the table formats them with money and
// qty_text.
void staff(const Range& r) {
    check_range(r);
    init_db();
    auto [rows, totals] = staff_performance(r.from, r.to);
    if (r.json) {
        // Starting from an explicit array makes a period without staff print [] rather than null.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& s : rows)
            list.push_back({{"person", s.person},
                            {"clients", s.clients},
                            {"items", s.items},
                            {"revenue", s.revenue},
                            {"commission", s.commission}});
        nlohmann::json out = {{"from", r.from},
                              {"to", r.to},
                              {"rows", list},
                              {"totals",
                               {{"people", totals.people},
                                {"clients", totals.clients},
                                {"items", totals.items},
                                {"revenue", totals.revenue},
                                {"commission", totals.commission},
                                {"top", totals.top}}}};
        std::cout << out.dump(2) << "\n";
        return;
    }
    std::cout << totals.people << " staff    ·    " << totals.clients << " clients served    ·    "
              << money(totals.revenue) << " sales    ·    " << money(totals.commission)
              << " commission\n";
    // The name comes from the totals but the clients and sales come from the first row, so the
    // line holds together only while staff_performance puts the top person first. With no rows
    // there is no rows[0] to read, hence the test.
    if (!rows.empty())
        std::cout << "Top performer:  " << totals.top << "   —   " << rows[0].clients
                  << " clients, " << money(rows[0].revenue) << " sales\n";
    // The widths 24, 16, 10, 20 and 20 are repeated for the rows below; change both places
    // together or the columns part.
    std::cout << std::left << std::setw(24) << "Staff" << std::right << std::setw(16)
              << "Clients served" << std::setw(10) << "Items" << std::setw(20) << "Sales"
              << std::setw(20) << "Commission"
              << "\n";
    for (const auto& s : rows)
        std::cout << std::left << std::setw(24) << s.person << std::right << std::setw(16)
                  << s.clients << std::setw(10) << qty_text(s.items) << std::setw(20)
                  << money(s.revenue) << std::setw(20) << money(s.commission) << "\n";
}

// The initialiser runs before main and only stores the lambda. Main calls it later with the app,
// and the callbacks set up inside run later still, during parsing.
const bool registered = register_commands([](CLI::App& app) {
    // These must be static: CLI11 keeps references to them and writes them while parsing, after
    // this lambda has returned. It is also why the callbacks can use them without capturing.
    static Range agency_opts, staff_opts;
    static bool balance_json = false;

    auto* agency = app.add_subcommand("agency", "Mobile-money agency reports");
    // Exactly one subcommand is needed, so "agency" alone is a parse error and not a silent
    // success.
    agency->require_subcommand(1);
    auto* report = agency->add_subcommand("report", "Print the agency report for a period");
    report->add_option("FROM", agency_opts.from, "First day, YYYY-MM-DD")->required();
    report->add_option("TO", agency_opts.to, "Last day, YYYY-MM-DD")->required();
    report->add_option("--label", agency_opts.label, "Wording of the period, e.g. \"This week\"");
    report->callback([] { agency_report(agency_opts); });

    auto* bs = app.add_subcommand("balance-sheet", "Print the balance sheet as of now");
    bs->add_flag("--json", balance_json, "Print JSON");
    bs->callback([] { balance(balance_json); });

    auto* st = app.add_subcommand("staff", "Print staff performance for a period");
    st->add_option("FROM", staff_opts.from, "First day, YYYY-MM-DD")->required();
    st->add_option("TO", staff_opts.to, "Last day, YYYY-MM-DD")->required();
    st->add_flag("--json", staff_opts.json, "Print JSON");
    st->callback([] { staff(staff_opts); });
});

}  // namespace
}  // namespace duvarin::admin
