#pragma once
// Running totals of what was sold, kept by the database itself with every write that changes
// them (triggers), so a report over years reads a few hundred rows instead of every sale line:
//
//   sale_day_totals    per day, payment method and voided flag: count, total, discount, VAT,
//                      commission of the sales
//   momo_day_totals    per day and provider: live Mobile Money sales that carry a reference
//   person_day_totals  per day and person (staff, else cashier): live sales and, on the day of
//                      a return, what it gave back
//   name_day_totals    per day and product name: quantity and revenue of live sale lines less
//                      returned lines (on the day of the return)
//   name_totals        the same per product name over all time, with the live lines' count
//   cost_qty_totals    per product and day: the quantity of "Sale" and "Return" movements that
//                      are not of a voided sale
//   cost_day_totals    per day: those quantities times each product's cost price today, kept
//                      right when a cost price changes
//
// The sums follow the readers they replace: voided sales are not revenue, a return counts on
// its own day and the sale is never rewritten.
#include <string>
#include <vector>

namespace duvarin {

class Connection;

// Said on a client till, whose data (and totals) are the Main till's.
inline constexpr const char* CLIENT_TOTALS_CHECK_REFUSAL =
    "This till works on the Main till's data — check the report totals on the Main till itself.";

// The totals' tables with their names, in the order they are built.
extern const std::vector<std::string> SALE_TOTALS_TABLES;

// Creates the tables and triggers when missing; a file that lacked any of the tables gets them
// all built from its sales at once (one transaction). True when they were built.
bool ensure_sale_totals(Connection& conn);

// Rebuilds every total from the sale lines, movements and returns (one transaction on this
// thread's store).
void rebuild_sale_totals();

// Each total that differs from a recount of the lines by more than half a cent (or a
// thousandth of a unit), as "table key: column kept X, counted Y"; empty when all agree.
std::vector<std::string> sale_totals_differences();

}  // namespace duvarin
