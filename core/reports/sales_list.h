#pragma once
// The sales of a range of days as the Sales Report lists them: every sale, voided ones
// included and marked, with the takings of the live ones.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace duvarin {

struct SalesListRow {
    std::int64_t id = 0;
    std::string date;
    std::string ref;
    std::string customer;
    double total = 0;
    std::string method;
    std::string served_by;  // empty when missing
    bool voided = false;
};

struct SalesList {
    std::string currency;
    // Newest id first; shared so a copy of the list is cheap.
    std::shared_ptr<const std::vector<SalesListRow>> rows;
    double total = 0;  // of the sales that were not voided: voided sales are not revenue
    int voided_count = 0;
    double voided_total = 0;
};

// The sales whose day lies from `from` to `to` (both trimmed, both included, compared as
// text: what is not a date simply matches nothing).
SalesList sales_list(const std::string& from, const std::string& to);

// The export file: the listed rows, totals in plain digits, "VOIDED" in the last column
// of a voided sale.
inline constexpr std::array<const char*, 7> SALES_EXPORT_HEADER = {
    "date", "receipt", "customer", "total", "method", "served_by", "voided"};
std::vector<std::vector<std::string>> sales_export_rows(const SalesList& list);

}  // namespace duvarin
