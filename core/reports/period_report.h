#pragma once
// How the business did over a range of days, and the owner's paste-into-a-chat text.
#include <string>
#include <vector>

#include "core/store/value.h"

namespace duvarin {

struct TopItem {
    std::string name;
    double qty = 0;      // net of the units returned in the range
    double revenue = 0;  // net of the returned lines' values
};
struct StaffFigure {
    std::string person;  // the sale's service person, else its cashier, else NO_CASHIER
    int clients = 0;
    double revenue = 0;  // less the returns of their sales made in the range
    bool no_cashier = false;  // the row of the sales that name nobody
};
struct MomoFigure {
    std::string provider;
    int n = 0;
    double amount = 0;
};

// Every figure counts a return on the day it was made, whatever day its sale was.
struct PeriodReport {
    double sales = 0;  // the live sales of the range, before returns
    int tx = 0;
    double discount = 0;
    double cash = 0;
    double momo_total = 0;
    double card = 0;
    int voids_n = 0;
    double voids_s = 0;
    int returns_n = 0;
    double returns_s = 0;  // the value of the goods back
    double cogs = 0;       // net of the goods returned to the shelf
    double expenses = 0;
    double gross = 0;      // sales - returns - cost of goods
    double net = 0;        // gross - expenses
    double net_sales() const { return sales - returns_s; }
    std::vector<TopItem> top;  // products with units still sold, best net revenue first
    std::vector<StaffFigure> staff;
    std::vector<MomoFigure> momo;
};

// Figures for the days start..end (both included, "YYYY-MM-DD"), read as one snapshot.
PeriodReport period_report(const std::string& start, const std::string& end);

std::string business_report_text(const std::string& start, const std::string& end,
                                  const std::string& label = "");

// What the report text is headed and priced with: the business name ("My business" when
// not set) and the currency.
struct ReportHeading {
    std::string company_name;
    std::string currency;
};
ReportHeading report_heading();
// The text of an already read record; `period` is the wording of its "Period:" line.
std::string format_business_report(const PeriodReport& r, const ReportHeading& heading,
                                   const std::string& period);

}  // namespace duvarin
