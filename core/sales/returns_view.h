#pragma once
// What the Returns tab shows beside the sale being returned: a day's sales to pick one
// from, that day's returns for a credit note again, and what the quantities chosen give
// back, worked out before the return as the return itself works it out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/sales/sale_return.h"

namespace duvarin {

struct DaySale {
    std::string sale_ref;
    std::string customer_name;
    std::string payment_method;
    double total = 0;
    bool voided = false;
    bool returned = false;  // some of it came back already
};

struct DayReturn {
    std::string return_ref;
    std::string sale_ref;
    std::string customer_name;
    std::string reason;
    double total = 0;
    double refund = 0;
    std::string refund_method;
};

// Read at one moment.
struct ReturnsView {
    std::string day;
    std::vector<DaySale> sales;      // newest first
    std::vector<DayReturn> returns;  // newest first
    std::string currency;
    std::optional<double> limit;  // refunds above it need a manager; none: never
};

// The day's sales and returns ("YYYY-MM-DD", blanks around it forgiven). Throws UserError
// "Date must be a date like 2026-12-31." for anything else.
ReturnsView load_returns_view(std::string_view day);

// What a return of `lines` of `sale` gives back by `refund_to` (one of REFUND_CHOICES),
// to the cent as return_sale counts it. A line asked beyond what it can still give back
// counts what it has left; return_sale refuses it.
struct ReturnFigures {
    double total = 0;           // the value of the goods back
    double debt_reduced = 0;    // taken off what the sale still owes, first
    double refund = 0;          // handed back now
    std::string refund_method;  // as return_sale names it; empty for an unknown choice
    // The first line asked beyond what it can still give back, which the return refuses.
    std::optional<ReturnableLine> too_many;
};
ReturnFigures return_figures(const ReturnableSale& sale, const std::vector<ReturnLine>& lines,
                             std::string_view refund_to);

}  // namespace duvarin
