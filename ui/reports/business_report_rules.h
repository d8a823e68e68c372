#pragma once
// The Business Report and Profit & Loss tabs' rules, free of Qt: the range buttons' days,
// the period label, suggested file names and the CSV rows.
#include <string>
#include <vector>

#include "core/reports/period_report.h"
#include "core/reports/profit_loss.h"

namespace duvarin::ui {

enum class ReportRange { Today, Yesterday, ThisWeek, ThisMonth };

struct DayRangeText {
    std::string from, to;
};
// `today` is "YYYY-MM-DD". This week is the last seven days, today included.
DayRangeText range_days(ReportRange range, const std::string& today);

// "Today" for today alone, the date for another single day, else "{from} to {to}".
std::string period_label(const std::string& from, const std::string& to, const std::string& today);

// "report_{day}.txt" or "report_{from}_to_{to}.txt", safe as a file name.
std::string report_file_name(const std::string& from, const std::string& to);

// The heading of the top items' block for the business type.
std::string top_items_heading(const std::string& business_type);

// An amount as an unformatted number: no grouping, no currency, shortest exact form.
std::string plain_number(double x);

// "Metric", "Value" rows of the business report's export.
std::vector<std::vector<std::string>> business_csv_rows(const PeriodReport& r);
// "Line item", "Amount" rows of the profit and loss export.
std::vector<std::vector<std::string>> profit_loss_csv_rows(const ProfitLoss& pl);

}  // namespace duvarin::ui
