/*
 * Turns a day's figures into the texts shown for them, and the typed cash-up amounts into numbers,
 * keeping no state between calls. The typed amounts are parsed before a cash-up is recorded, and
 * the line that reports it is worded from the result that comes back. Sums are written in the
 * currency the caller passes.
 */
#include "ui/reports/cashup_rules.h"

#include <cmath>

#include "core/store/money.h"
#include "core/store/number_text.h"
#include "ui/widgets/palette.h"

namespace duvarin::ui {

std::vector<std::pair<std::string, std::string>> zreport_pairs(const ZReport& z,
                                                               const std::string& currency) {
    auto m = [&](double x) { return money_in(currency, x); };
    const CashSummary& s = z.summary;
    return {{"Transactions:", std::to_string(s.count)},
            {"Cash sales:", m(s.cash)},
            {"Mobile Money:", m(s.momo)},
            {"Card / Bank:", m(s.card)},
            {"Other (credit/split):", m(s.other)},
            {"Total sales:", m(s.total)},
            {"Discounts given:", m(z.discounts)},
            {"Voids:", std::to_string(z.void_count) + "  (" + m(z.void_total) + ")"},
            {"Refunds:", std::to_string(z.refund_count) + "  (" + m(z.refund_total) + ")"},
            {"Cash refunded:", m(z.cash_refunds)}};
}

std::optional<CashupEntries> read_cashup_entries(std::string_view opening_float,
                                                 std::string_view counted) {
    // Blank and unreadable must stay apart: a blank float with 50 counted gives {0, 50}, while one
    // refused text makes the whole pair empty.
    auto amount = [](std::string_view text) -> std::optional<double> {
        TypedAmount t = read_typed_amount(text);
        if (t.kind == TypedAmount::Blank) return 0.0;
        if (t.kind == TypedAmount::Amount) return t.value;
        return std::nullopt;
    };
    std::optional<double> f = amount(opening_float), c = amount(counted);
    if (!f || !c) return std::nullopt;
    return CashupEntries{*f, *c};
}

CashupLine cashup_line(const CashUpResult& r, const std::string& currency) {
    // The colour ignores the sign of the variance: 0.99 over or short is green, exactly 1 either
    // way is red.
    return {"Expected " + money_in(currency, r.expected) + "   ·   Counted " +
                money_in(currency, r.counted) + "   ·   Variance " +
                money_in(currency, r.variance),
            std::fabs(r.variance) < 1 ? GREEN : RED};
}

}  // namespace duvarin::ui
