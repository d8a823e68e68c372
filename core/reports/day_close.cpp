/*
 * Sums a day's live sales into payment buckets and uses those sums twice: for the cash-up, which
 * is stored, and for the Z report, which is only read. The cash-up is declared as an Operation
 * whose arguments and result convert to and from wire JSON. record_cashup packs the arguments, and
 * record_cashup_here does the arithmetic, the insert and the audit entry in one transaction. The
 * mobile-money list is a separate query over a range of days.
 */
#include "core/reports/day_close.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/sales/returns_in_range.h"
#include "core/store/audit.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/payment_method.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {
// Empty counts as 0; other text must be a number.
double amount_of(const Value& v) {
    if (v.is_null() || (v.is_text() && is_blank(v.text())))
        return 0.0;
    auto n = v.as_number();
    // Infinity and NaN are refused along with plain text, because either would carry through into
    // the expected cash and the variance.
    if (!n || !std::isfinite(*n)) throw UserError("Enter numbers for the float and count.");
    return *n;
}
}  // namespace

// Opens no snapshot of its own: record_cashup_here calls it inside its transaction and zreport
// inside its snapshot, which keeps it in step with their other reads.
CashSummary cash_summary(const std::string& day) {
    CashSummary s;
    for (const Row& r : q("SELECT payment_method, total FROM sales WHERE sale_date = ? AND voided = 0",
                          {day})) {
        double amount = r.real("total", 0.0);
        ++s.count;
        s.total += amount;
        // The sale's whole total goes to the one bucket till_takings picks; it is not split
        // between two.
        switch (till_takings(r.text("payment_method"))) {
            case Takings::Cash: s.cash += amount; break;
            case Takings::MobileMoney: s.momo += amount; break;
            case Takings::Card: s.card += amount; break;
            case Takings::Other: s.other += amount; break;
        }
    }
    return s;
}

namespace {
// Arguments travel by position, so kNames, to_wire and from_wire must keep the same order. A field
// added to one of them has to be added at the same place in the others.
struct CashUpArgs {
    static constexpr std::array<const char*, 6> kNames{
        "business_date", "cashier", "opening_float", "counted_cash", "notes", "user"};
    // Covers the first four names; notes and user come last and are the two that record_cashup
    // defaults to empty.
    static constexpr std::size_t kRequired = 4;
    std::string day;
    std::string cashier;
    // Both amounts stay as unparsed Values on the wire, so amount_of judges them where the cash-up
    // is recorded.
    Value opening_float;
    Value counted_cash;
    std::string notes;
    std::string user;

    WireJson to_wire() const {
        return WireJson::array({day, cashier, value_to_wire(opening_float),
                                value_to_wire(counted_cash), notes, user});
    }
    static CashUpArgs from_wire(const WireArgs& a) {
        return {a.text(0), a.text(1), a.value(2), a.value(3), a.text(4), a.text(5)};
    }
};

CashUpResult record_cashup_here(const CashUpArgs& args) {
    const std::string& day = args.day;
    const std::string& cashier = args.cashier;
    const std::string& notes = args.notes;
    const std::string& user = args.user;
    const Value& opening_float = args.opening_float;
    const Value& counted_cash = args.counted_cash;
    // Parsed before the transaction opens, so a bad entry throws with nothing read or written.
    double opening = amount_of(opening_float), counted = amount_of(counted_cash);
    return in_transaction([&] {
        CashUpResult r;
        // Assigns only the CashSummary part of r; the cash-up's own fields are set below.
        static_cast<CashSummary&>(r) = cash_summary(day);
        r.opening_float = opening;
        r.cash_refunds = returns_in_range(DayRange{day, day}).cash_refunds;
        // Only the cash bucket counts towards the drawer. An opening float of 100, cash sales of
        // 450 and refunds of 30 give 520 expected; a count of 515 then leaves a variance of -5, so
        // negative means short and positive means over.
        r.expected = opening + r.cash - r.cash_refunds;
        r.counted = counted;
        r.variance = counted - r.expected;
        // The worked-out figures are stored beside the count, so the row shows what was expected
        // at that moment even if a sale of the day is voided afterwards.
        ex("INSERT INTO cash_ups(business_date, cashier, opening_float, cash_sales, momo_sales, "
           "card_sales, other_sales, cash_refunds, expected_cash, counted_cash, variance, notes, "
           "created_at) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)",
           {day, cashier, r.opening_float, r.cash, r.momo, r.card, r.other, r.cash_refunds,
            r.expected, r.counted, r.variance, notes, clock::now()});
        // Written inside the same transaction as the row, under the cashier's name when no user is
        // given.
        log_audit(user.empty() ? cashier : user, "Cash-up",
                  day + " expected " + money(r.expected) + " counted " + money(r.counted) +
                      " variance " + money(r.variance));
        return r;
    });
}
const Operation<CashUpArgs, CashUpResult> RECORD_CASHUP{"record_cashup", record_cashup_here};
}  // namespace

// The keys must match those read in result_from_wire, which looks members up by name.
WireJson result_to_wire(const CashUpResult& r) {
    return {{"cash", r.cash},
            {"momo", r.momo},
            {"card", r.card},
            {"other", r.other},
            {"count", r.count},
            {"total", r.total},
            {"opening_float", r.opening_float},
            {"cash_refunds", r.cash_refunds},
            {"expected", r.expected},
            {"counted", r.counted},
            {"variance", r.variance}};
}

// The type_identity argument carries no data; it picks the overload for the wanted type, as number
// does for the double members.
CashUpResult result_from_wire(const WireJson& j, std::type_identity<CashUpResult>) {
    constexpr std::type_identity<double> number;
    CashUpResult r;
    r.cash = result_from_wire(answer_member(j, "cash"), number);
    r.momo = result_from_wire(answer_member(j, "momo"), number);
    r.card = result_from_wire(answer_member(j, "card"), number);
    r.other = result_from_wire(answer_member(j, "other"), number);
    r.count = result_from_wire(answer_member(j, "count"), std::type_identity<int>{});
    r.total = result_from_wire(answer_member(j, "total"), number);
    r.opening_float = result_from_wire(answer_member(j, "opening_float"), number);
    // Looked up with find instead of answer_member, so a missing key leaves the default 0.
    if (auto it = j.find("cash_refunds"); it != j.end())
        r.cash_refunds = result_from_wire(*it, number);
    // Taken as sent, not worked out again from the other members.
    r.expected = result_from_wire(answer_member(j, "expected"), number);
    r.counted = result_from_wire(answer_member(j, "counted"), number);
    r.variance = result_from_wire(answer_member(j, "variance"), number);
    return r;
}

CashUpResult record_cashup(const std::string& day, const std::string& cashier,
                           const Value& opening_float, const Value& counted_cash,
                           const std::string& notes, const std::string& user) {
    return RECORD_CASHUP({day, cashier, opening_float, counted_cash, notes, user});
}

ZReport zreport(const std::string& day) {
    ReadSnapshot snapshot;
    ZReport z;
    z.summary = cash_summary(day);
    // SUM over no rows is NULL, so COALESCE makes a day without sales read as 0.
    z.discounts = q1("SELECT COALESCE(SUM(discount), 0) AS d FROM sales WHERE sale_date = ? AND voided = 0",
                     {day})
                      ->real("d");
    // The one query here that reads voided sales; the summary, the discounts and the cashier rows
    // leave them out.
    auto v = q1("SELECT COUNT(*) AS n, COALESCE(SUM(total), 0) AS s FROM sales "
                "WHERE sale_date = ? AND voided = 1",
                {day});
    z.void_count = static_cast<int>(v->integer("n"));
    z.void_total = v->real("s");
    // Returns are reported beside the sales and are not taken off the summary's total or the
    // cashiers' figures.
    const ReturnedFigures back = returns_in_range(DayRange{day, day});
    z.refund_count = back.count;
    z.refund_total = back.total;
    z.cash_refunds = back.cash_refunds;
    // Sales naming nobody form one group of their own, never folded into a real name.
    for (const Row& r : q("SELECT TRIM(COALESCE(served_by, '')) = '' AS nobody, "
                          "CASE WHEN TRIM(COALESCE(served_by, '')) = '' THEN '' ELSE served_by END "
                          "AS cashier, COUNT(*) AS n, COALESCE(SUM(total), 0) AS total FROM sales "
                          "WHERE sale_date = ? AND voided = 0 GROUP BY nobody, cashier "
                          "ORDER BY total DESC, nobody, cashier",
                          {day})) {
        const bool nobody = r.integer("nobody") == 1;
        z.by_cashier.push_back({nobody ? NO_CASHIER : r.text("cashier"),
                                static_cast<int>(r.integer("n")), r.real("total"), nobody});
    }
    return z;
}

MomoReport momo_report(const std::string& start, const std::string& end) {
    MomoReport m;
    // Ordering by length before text puts S-9 ahead of S-10 within a day, where text order alone
    // would reverse them.
    m.rows = q("SELECT sale_ref, sale_date, momo_provider, momo_ref, total, served_by FROM sales "
               "WHERE payment_method = ? AND voided = 0 AND sale_date BETWEEN ? AND ? "
               "ORDER BY sale_date, length(sale_ref), sale_ref",
               {label_of(PaymentMethod::MobileMoney), start, end});
    for (const Row& r : m.rows) {
        double amount = r.real("total", 0.0);
        m.total += amount;
        std::string provider = r.text("momo_provider");
        if (provider.empty()) provider = "Unspecified";
        // A linear search over a vector keeps the providers in order of first appearance, which a
        // sorted map would lose.
        auto it = std::find_if(m.by_provider.begin(), m.by_provider.end(),
                               [&](const auto& p) { return p.first == provider; });
        if (it == m.by_provider.end())
            m.by_provider.emplace_back(provider, amount);
        else
            it->second += amount;
    }
    return m;
}

std::string zreport_text(const std::string& day, const ZReport& z) {
    std::string out = "Z report " + day + "\n";
    out += "Sales: " + std::to_string(z.summary.count) + "  " + money(z.summary.total) + "\n";
    out += "  Cash: " + money(z.summary.cash) + "\n";
    out += "  Mobile Money: " + money(z.summary.momo) + "\n";
    out += "  Card / Bank: " + money(z.summary.card) + "\n";
    out += "  Other: " + money(z.summary.other) + "\n";
    out += "Discounts: " + money(z.discounts) + "\n";
    out += "Voids: " + std::to_string(z.void_count) + " (" + money(z.void_total) + ")\n";
    out += "Refunds: " + std::to_string(z.refund_count) + " (" + money(z.refund_total) +
           "), cash back " + money(z.cash_refunds) + "\n";
    // Each cashier line starts with its own line break, so the text ends without one, and an empty
    // list gives "By cashier: none".
    out += "By cashier:";
    for (const CashierFigure& c : z.by_cashier)
        out += "\n  " + c.cashier + ": " + std::to_string(c.n) + " sales, " + money(c.total);
    if (z.by_cashier.empty()) out += " none";
    return out;
}

}  // namespace duvarin
