// taxes, payslip and preset: the tax workbook and payroll from the command line.
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/admin/number_option.h"
#include "app/admin/registry.h"
#include "core/store/db.h"
#include "core/store/money.h"
#include "core/store/schema.h"
#include "core/tax/country_presets.h"
#include "core/tax/payroll.h"
#include "core/tax/tax_amount.h"
#include "core/tax/tax_catalogue.h"
#include "core/tax/tax_figures.h"
#include "core/tax/tax_profile.h"
#include "core/tax/tax_status.h"

namespace duvarin::admin {
namespace {

// Both dates empty means all time. The two options need each other, so a period has both ends or
// neither.
struct TaxesOptions {
    std::string from, to;
    bool json = false;
};

// The problems met while working out the figures are left out here; the JSON output carries them
// under a key of its own.
nlohmann::json figures_json(const TaxFigures& f) {
    return {{"sales", f.sales},       {"cogs", f.cogs},             {"gross", f.gross},
            {"receipts", f.receipts}, {"net", f.net},
            {"expenses", f.expenses}, {"payroll", f.payroll},       {"paye", f.paye},
            {"nssf", f.nssf},         {"output_vat", f.output_vat}, {"input_vat", f.input_vat}};
}

// Each tax of the list with its status and what it owes for the period, as the taxes
// screen works it out: figures, profile and turnover read once.
void taxes(const TaxesOptions& o) {
    // The database must be ready before the reads below. Figures, profile, turnover and the
    // presumptive flag are fetched once, so every row is judged on the same values.
    init_db();
    TaxFigures figs = tax_figures(o.from, o.to);
    TaxProfile profile = tax_profile();
    double turnover = annual_turnover();
    const bool presumptive = presumptive_tax_listed();
    nlohmann::json rows = nlohmann::json::array();
    double total = 0;
    for (const Row& t : q("SELECT id, name, calc, rate, amount, period FROM taxes ORDER BY name")) {
        std::string calc = t.text("calc");
        double due = compute_tax(calc, t.real("rate"), t.real("amount"), figs);
        TaxStatus s = tax_status(t.text("name"), calc, due, figs, profile, turnover, presumptive);
        // The due amount is worked out for each tax, but only one that applies counts. With 50,000
        // due on a tax that applies and 20,000 on one that does not, the total is 50,000. The row
        // keeps its 20,000, which JSON shows and the table prints as a dash.
        if (s.applies) total += due;
        rows.push_back({{"id", t.integer("id")},
                        {"name", t.text("name")},
                        {"calc", calc},
                        {"rate", t.real("rate")},
                        {"amount", t.real("amount")},
                        {"period", t.text("period")},
                        {"applies", s.applies},
                        {"label", s.label},
                        {"reason", s.reason},
                        {"due", due}});
    }
    if (o.json) {
        // A missing date becomes a JSON null rather than an empty string, so a reader can tell all
        // time from a given day.
        nlohmann::json out = {{"from", o.from.empty() ? nullptr : nlohmann::json(o.from)},
                              {"to", o.to.empty() ? nullptr : nlohmann::json(o.to)},
                              {"figures", figures_json(figs)},
                              {"profile", {{"entity", profile.entity}, {"vat", profile.vat}}},
                              {"annual_turnover", turnover},
                              {"vat_registered", is_vat_registered(profile, turnover)},
                              {"taxes", rows},
                              {"total", total},
                              {"problems", figs.problems}};
        std::cout << out.dump(2) << "\n";
        return;
    }
    // Testing the first date is enough, because the command line refuses one date without the
    // other.
    std::cout << (o.from.empty() ? std::string("All time") : "From " + o.from + " to " + o.to)
              << "\n";
    for (const auto& r : rows) {
        bool applies = r["applies"].get<bool>();
        // A width holds for the next item only, while left and right stay in force, so each column
        // sets its own. A name longer than 40 characters is not cut; it pushes its row's other
        // columns to the right.
        std::cout << std::left << std::setw(40) << r["name"].get<std::string>() << std::right
                  << std::setw(20) << (applies ? money(r["due"].get<double>()) : std::string("-"))
                  << "   " << (applies ? "yes  " : "no   ") << r["label"].get<std::string>()
                  << "\n";
    }
    std::cout << "Total tax to pay: " << money(total) << "\n";
    for (const auto& p : figs.problems) std::cout << "Note: " << p << "\n";
}

// 1234567.5 -> "1,234,567.50"
std::string amount_text(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    std::string s(buf);
    // Skips the sign, so no comma follows it. In -123456.00 the point is at index 7: a comma goes
    // in at 4, then i is 1, which is not above neg, and the result is -123,456.00.
    std::size_t neg = s[0] == '-' ? 1 : 0;
    // Works leftwards from the point, so an insertion never moves a position still to be visited.
    // The index is signed because it can drop below zero: 1234567.50 gives 4, 1, then -2, which
    // ends the loop.
    for (auto i = static_cast<long>(s.find('.')) - 3; i > static_cast<long>(neg); i -= 3)
        s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

// Prints the figures as compute_payslip returns them, with no arithmetic here; a change to the
// rules belongs there. Problems follow as notes and do not change the exit code.
void payslip(double gross, double lst) {
    init_db();
    Payslip p = compute_payslip(gross, lst);
    auto line = [](const char* label, double v) {
        std::cout << std::left << std::setw(18) << label << std::right << std::setw(18)
                  << amount_text(v) << "\n";
    };
    line("Gross", p.gross);
    line("PAYE", p.paye);
    line("NSSF (employee)", p.nssf_employee);
    line("LST", p.lst);
    line("Net pay", p.net);
    line("NSSF (employer)", p.nssf_employer);
    for (const auto& problem : p.problems) std::cout << "Note: " << problem << "\n";
}

// A working shop's list is replaced only with a manager's approval: the name on the
// command line, the password on the first line of input.
void preset(const std::string& country, const std::string& approver) {
    init_db();
    Approval approval{approver, ""};
    // Input is read only when an approver is named, so a first setup without one does not wait at
    // the keyboard. Input that ends before any line leaves the password empty.
    if (!approver.empty() && !std::getline(std::cin, approval.secret)) approval.secret.clear();
    // A line piped from a file with Windows line ends keeps its carriage return, which would
    // otherwise count as part of the password.
    if (!approval.secret.empty() && approval.secret.back() == '\r') approval.secret.pop_back();
    apply_country_preset(country, false, approval, "duvarin-admin");
    std::cout << "Tax setup loaded for " << country << ".\n";
}

// The option variables are static because the parser keeps references to them and fills them long
// after this function has returned. It also lets the callbacks use them without capturing
// anything.
const bool registered = register_commands([](CLI::App& app) {
    static TaxesOptions taxes_opts;
    auto* t = app.add_subcommand("taxes", "Show each tax with its status and amount owed");
    auto* from = t->add_option("--from", taxes_opts.from, "First day, YYYY-MM-DD");
    auto* to = t->add_option("--to", taxes_opts.to, "Last day, YYYY-MM-DD");
    from->needs(to);
    to->needs(from);
    t->add_flag("--json", taxes_opts.json, "Print JSON");
    t->callback([] { taxes(taxes_opts); });

    static double gross = 0, lst = 0;
    auto* p = app.add_subcommand("payslip", "Work out one month's payslip");
    add_number_option(p, "GROSS", gross, "Gross monthly salary")
        ->required()
        ->check(non_negative_number());
    add_number_option(p, "--lst", lst, "Local service tax")->check(non_negative_number());
    p->callback([] { payslip(gross, lst); });

    static std::string country, approver;
    auto* c = app.add_subcommand("preset", "Load a country's tax setup (replaces the tax list)");
    c->add_option("COUNTRY", country, "Country, as \"Kenya\" or \"Other / Custom\"")->required();
    c->add_option("--approver", approver,
                  "Manager or Admin who approves (password on standard input); needed once "
                  "the shop is set up");
    c->callback([] { preset(country, approver); });
});

}  // namespace
}  // namespace duvarin::admin
