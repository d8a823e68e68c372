#pragma once
// The agent's figures for a period, and the short text the owner gets in a chat message.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/store/value.h"

namespace duvarin {

// One recorded account name's share of the period.
struct AccountActivity {
    std::string account_name;
    double dep = 0;
    double wd = 0;
    double comm = 0;
    std::int64_t n = 0;
};

struct FloatReport {
    double deposits = 0;
    std::int64_t deposits_n = 0;
    double withdrawals = 0;
    std::int64_t withdrawals_n = 0;
    double commission = 0;
    double fees = 0;         // transfer fees paid, as a positive amount
    std::int64_t count = 0;  // every transaction, transfers, fees and adjustments included
    std::vector<AccountActivity> per_account;  // by deposits + withdrawals, largest first
    Rows txns;                                 // whole rows, newest first, at most 500
};

// The transactions dated from `start` to `end` ("YYYY-MM-DD"), both included.
FloatReport float_report(const std::string& start, const std::string& end);

// The chat-ready report; a non-empty `label` replaces the period's dates.
std::string agency_report_text(const std::string& start, const std::string& end,
                               std::string_view label = "");

}  // namespace duvarin
