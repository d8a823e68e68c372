#pragma once
// Who served how many customers and sold how much, and the staff commission they earned.
#include <cstdint>
#include <string>
#include <vector>

#include "core/reports/day_close.h"

namespace duvarin {

// A sale's person, as SQL over `sales`: its service person, else its cashier, else '' when
// it names nobody (missing, empty or only blanks). '' is never a real name, so grouping by it
// keeps those sales apart from a user who is called like their label.
inline constexpr const char* SALE_PERSON_SQL =
    "CASE WHEN TRIM(COALESCE(staff, '')) <> '' THEN staff "
    "WHEN TRIM(COALESCE(served_by, '')) <> '' THEN served_by ELSE '' END";


struct StaffRow {
    std::string person;  // the sale's service person, else its cashier, else NO_CASHIER
    std::int64_t clients = 0;
    double revenue = 0;  // less the returns of their sales made in the range
    double commission = 0;
    double items = 0;  // units over the lines of those sales, less the units returned
    bool no_cashier = false;  // the row of the sales that name nobody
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

// Over the sales not voided dated from `start` to `end` ("YYYY-MM-DD"), both included, and
// the returns made on those days (whatever day their sale was).
StaffPerformance staff_performance(const std::string& start, const std::string& end);

struct CommissionRow {
    std::string person;
    std::int64_t sales = 0;
    double revenue = 0;
    double commission = 0;
    bool no_cashier = false;  // the row of the sales that name nobody
    bool operator==(const CommissionRow&) const = default;
};

struct CommissionReport {
    std::vector<CommissionRow> rows;  // largest commission first
    double total = 0;
};

// The sales that earned a commission, per person.
CommissionReport commission_report(const std::string& start, const std::string& end);

}  // namespace duvarin
