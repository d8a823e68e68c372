#pragma once
// Closing the day: takings by payment kind, the cash-up against expected cash, the Z
// report and the mobile-money list.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/store/value.h"

namespace duvarin {

using WireJson = nlohmann::ordered_json;

struct CashSummary {
    double cash = 0;
    double momo = 0;
    double card = 0;
    double other = 0;
    int count = 0;
    double total = 0;
};

struct CashUpResult : CashSummary {
    double opening_float = 0;
    double cash_refunds = 0;  // handed back from the drawer for the day's returns
    double expected = 0;      // opening_float + cash - cash_refunds
    double counted = 0;
    double variance = 0;
};

// The label of the sales that name no cashier (none, or only blanks).
inline constexpr const char* NO_CASHIER = "(no cashier)";

struct CashierFigure {
    std::string cashier;  // NO_CASHIER on the row of the sales that name nobody
    int n = 0;
    double total = 0;
    // Kept apart from the label, so a user who happens to be called like it is never merged.
    bool no_cashier = false;
};

struct ZReport {
    CashSummary summary;
    double discounts = 0;
    int void_count = 0;
    double void_total = 0;
    // The returns of the day, whatever day their sales were: their value, and the part
    // of it given back in cash.
    int refund_count = 0;
    double refund_total = 0;
    double cash_refunds = 0;
    std::vector<CashierFigure> by_cashier;
};

struct MomoReport {
    Rows rows;
    double total = 0;
    std::vector<std::pair<std::string, double>> by_provider;  // in order of first sale
};

// A cash-up's figures as they travel between tills; an answer without the cash refunds
// (a Main till from before returns) reads as none.
WireJson result_to_wire(const CashUpResult& r);
CashUpResult result_from_wire(const WireJson& j, std::type_identity<CashUpResult>);

// The day's non-voided sales by payment bucket (methods compared exactly as stored).
CashSummary cash_summary(const std::string& business_date);

// Stores a count of the drawer against opening float plus cash takings less the cash
// refunded for the day's returns, and audits it.
// Throws UserError "Enter numbers for the float and count." for text that is not a number.
CashUpResult record_cashup(const std::string& business_date, const std::string& cashier,
                           const Value& opening_float, const Value& counted_cash,
                           const std::string& notes = "", const std::string& user = "");

ZReport zreport(const std::string& business_date);

// Sales paid wholly by mobile money over the days start..end.
MomoReport momo_report(const std::string& start, const std::string& end);

// Readable text of a Z report, for the back office.
std::string zreport_text(const std::string& business_date, const ZReport& z);

}  // namespace duvarin
