/*
 * Works out days, labels, file names and CSV rows for the report tabs from plain values, without
 * reading the clock: the caller passes `today`. Days stay "YYYY-MM-DD" texts at the edges and
 * become day counts just for the arithmetic.
 */
#include "ui/reports/business_report_rules.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "core/store/dates.h"
#include "core/store/profile.h"
#include "ui/widgets/file_names.h"

namespace duvarin::ui {

namespace {

// `days` counts from 1970-01-01, so 31 gives "1970-02-01". Subtracting from the count crosses
// month and year ends correctly.
std::string day_text(int days) {
    std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days}}};
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return out;
}

}  // namespace

DayRangeText range_days(ReportRange range, const std::string& today) {
    const std::optional<int> day = read_date(today);
    // A `today` that cannot be read comes back unchanged as both ends.
    if (!day) return {today, today};
    switch (range) {
        case ReportRange::Today:
            return {today, today};
        case ReportRange::Yesterday:
            return {day_text(*day - 1), day_text(*day - 1)};
        // Six days back and today make seven: 2026-03-04 gives 2026-02-26 to 2026-03-04.
        case ReportRange::ThisWeek:
            return {day_text(*day - 6), today};
        // The first eight characters are "YYYY-MM-", so 2026-03-04 starts at 2026-03-01.
        case ReportRange::ThisMonth:
            return {today.substr(0, 8) + "01", today};
    }
    return {today, today};
}

std::string period_label(const std::string& from, const std::string& to, const std::string& today) {
    if (from == to) return from == today ? "Today" : from;
    return from + " to " + to;
}

std::string report_file_name(const std::string& from, const std::string& to) {
    return safe_file_name("report_" + (from == to ? from : from + "_to_" + to) + ".txt");
}

std::string top_items_heading(const std::string& business_type) {
    Profile p(business_type);
    if (p.is_hotel()) return "Top rooms & extras";
    if (p.is_restaurant()) return "Top dishes";
    if (p.is_salon()) return "Top services";
    return "Top 5 sellers";
}

// The buffer holds the longest finite double in fixed form; the largest has 309 digits. Minus zero
// would print as "-0" and becomes "0".
std::string plain_number(double x) {
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string out(buf, end);
    return out == "-0" ? "0" : out;
}

// The count shares the column of doubles, yet 12 is written as "12", not "12.0".
std::vector<std::vector<std::string>> business_csv_rows(const PeriodReport& r) {
    const std::pair<const char*, double> rows[] = {
        {"Sales", r.sales},          {"Transactions", r.tx},   {"Cash", r.cash},
        {"Mobile Money", r.momo_total}, {"Card/Bank", r.card},  {"Discounts", r.discount},
        {"Returns", r.returns_s},    {"Cost of goods", r.cogs}, {"Expenses", r.expenses},
        {"Gross profit", r.gross},   {"Net profit", r.net}};
    std::vector<std::vector<std::string>> out;
    for (const auto& [metric, value] : rows) out.push_back({metric, plain_number(value)});
    return out;
}

std::vector<std::vector<std::string>> profit_loss_csv_rows(const ProfitLoss& pl) {
    std::vector<std::vector<std::string>> out;
    for (const ProfitLossLine& l : profit_loss_lines(pl))
        out.push_back({l.caption, plain_number(l.amount)});
    return out;
}

}  // namespace duvarin::ui
