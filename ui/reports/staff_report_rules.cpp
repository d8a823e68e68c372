/*
 * Turns staff report figures into display strings, without widgets or stored state. Money goes
 * through money_in with the caller's currency, so the banner, the top line and the cells write
 * amounts alike.
 */
#include "ui/reports/staff_report_rules.h"

#include "core/store/money.h"

namespace duvarin::ui {

std::string staff_banner(const std::string& currency, const StaffTotals& t) {
    return "   " + std::to_string(t.people) + " staff    ·    " + std::to_string(t.clients) +
           " clients served    ·    " + money_in(currency, t.revenue) + " sales    ·    " +
           money_in(currency, t.commission) + " commission";
}

std::string top_performer_line(const std::string& currency, const StaffPerformance& p) {
    if (p.rows.empty()) return {};
    // The figures come from the first row but the name from totals.top, so the rows must arrive
    // with that person first.
    const StaffRow& first = p.rows.front();
    return "🏆  Top performer:  " + p.totals.top + "   —   " + std::to_string(first.clients) +
           " clients, " + money_in(currency, first.revenue) + " sales";
}

std::vector<std::string> staff_cells(const std::string& currency, const StaffRow& r) {
    return {r.person, std::to_string(r.clients), qty_text(r.items), money_in(currency, r.revenue),
            money_in(currency, r.commission)};
}

}  // namespace duvarin::ui
