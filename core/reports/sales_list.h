#pragma once
// The sales of a range of days as the Sales Report lists them: every sale, voided ones
// included and marked, and every return of those days as a row of its own, with the
// takings of the live sales less the returns.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace duvarin {

struct SalesListRow {
    std::int64_t id = 0;  // the sale's row id; on a return, the return's
    std::string date;
    std::string ref;  // the receipt; on a return, the return's reference
    std::string customer;
    double total = 0;  // on a return, the value given back, below zero
    std::string method;     // on a return, how the money went back
    std::string served_by;  // empty when missing; on a return, who took the goods back
    bool voided = false;
    bool is_return = false;
    std::string return_of;  // on a return, its sale's reference
};

struct SalesList {
    std::string currency;
    // Newest first (by day, then by time within it); shared so a copy of the list is cheap.
    std::shared_ptr<const std::vector<SalesListRow>> rows;
    // Of the sales that were not voided, less the returns: voided sales are not revenue.
    double total = 0;
    int voided_count = 0;
    double voided_total = 0;
    int returns_count = 0;
    double returns_total = 0;  // the value given back, above zero
};

// The sales and returns whose day lies from `from` to `to` (both trimmed, both included,
// compared as text: what is not a date simply matches nothing).
SalesList sales_list(const std::string& from, const std::string& to);

// The export file: the listed rows, totals in plain digits, "VOIDED" in the voided column
// of a voided sale, and a return's sale reference in the last column.
inline constexpr std::array<const char*, 8> SALES_EXPORT_HEADER = {
    "date", "receipt", "customer", "total", "method", "served_by", "voided", "return_of"};
std::vector<std::vector<std::string>> sales_export_rows(const SalesList& list);

}  // namespace duvarin
