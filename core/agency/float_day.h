#pragma once
// The agent's day: today's figures and the close against counted balances.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <string_view>
#include <utility>
#include <vector>

#include "core/agency/float_accounts.h"
#include "core/store/clock.h"
#include "core/store/value.h"

namespace duvarin {

using WireJson = nlohmann::ordered_json;

struct FloatSummary {
    std::vector<FloatAccount> accounts;  // as list_float_accounts gives them
    double cash = 0;                     // the Cash drawer's balance
    double deposits = 0;
    double withdrawals = 0;
    double commission = 0;
    std::int64_t count = 0;  // every transaction of the day, transfers and fees included
};

FloatSummary float_summary(const std::string& day = clock::today());

struct DayCloseLine {
    std::string name;
    double expected = 0;
    double actual = 0;
    double variance = 0;
    bool operator==(const DayCloseLine&) const = default;
};

// Account id and the balance counted or read, in the order they are to be closed. A null
// or blank balance skips its account.
using FloatActuals = std::vector<std::pair<std::int64_t, Value>>;

// Day close lines as they travel between tills.
WireJson result_to_wire(const std::vector<DayCloseLine>& lines);
std::vector<DayCloseLine> result_from_wire(const WireJson& j,
                                           std::type_identity<std::vector<DayCloseLine>>);

// Records a check per account and sets each book balance to what was counted, with a
// correcting adjustment where they differ; then writes the audit entry.
std::vector<DayCloseLine> day_close_float(const FloatActuals& actuals,
                                          std::string_view username = "");

}  // namespace duvarin
