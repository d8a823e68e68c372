#pragma once
// Who served how many customers and sold how much, and the staff commission they earned.
#include <cstdint>
#include <string>
#include <vector>

namespace duvarin {

struct StaffRow {
    std::string person;  // the sale's service person, else its cashier, else "-"
    std::int64_t clients = 0;
    double revenue = 0;
    double commission = 0;
    double items = 0;  // units over the lines of those sales
    bool operator==(const StaffRow&) const = default;
};

struct StaffTotals {
    std::int64_t people = 0;
    std::int64_t clients = 0;
    double items = 0;
    double revenue = 0;
    double commission = 0;
    std::string top = "-";  // the first row's person
};

struct StaffPerformance {
    std::vector<StaffRow> rows;  // by revenue, then clients, largest first
    StaffTotals totals;
};

// Over the sales not voided dated from `start` to `end` ("YYYY-MM-DD"), both included.
StaffPerformance staff_performance(const std::string& start, const std::string& end);

struct CommissionRow {
    std::string person;
    std::int64_t sales = 0;
    double revenue = 0;
    double commission = 0;
    bool operator==(const CommissionRow&) const = default;
};

struct CommissionReport {
    std::vector<CommissionRow> rows;  // largest commission first
    double total = 0;
};

// The sales that earned a commission, per person.
CommissionReport commission_report(const std::string& start, const std::string& end);

}  // namespace duvarin
