#pragma once
// Sales and gross profit over a range of days, one point a day; a one-day range gives
// one point an hour. Voided sales and their goods are left out and returns taken off on
// their own day (and hour), as in the period report, so the points add up to its net
// sales and gross profit.
#include <string>
#include <vector>

namespace duvarin {

struct ChartPoint {
    std::string at;  // "YYYY-MM-DD", or the hour "HH" of a one-day chart
    double sales = 0;  // less the returns of that day or hour
    double gross = 0;  // sales - cost of goods sold (net of the goods back on the shelf)
};

struct SalesChart {
    bool hourly = false;
    std::vector<ChartPoint> points;  // in time order; every day (or hour) of the range
    // Hourly only: sales (less returns) with no recorded time of day, which no hour can show.
    double untimed_sales = 0;
};

// Every day from start to end when both are dates (at most ten years of them); other
// text gives only the days that have sales or goods sold.
SalesChart sales_chart(const std::string& start, const std::string& end);

}  // namespace duvarin
