#pragma once
// The providers' commission tariffs by amount band, editable, and the commission they
// suggest for a customer deposit or withdrawal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accounts/approval.h"
#include "core/store/value.h"

namespace duvarin {

struct CommissionBand {
    std::int64_t id = 0;
    std::string provider;
    std::string kind;  // "deposit" or "withdrawal"
    double min_amt = 0;
    double max_amt = 0;     // both ends included
    double commission = 0;  // fixed amount, used when pct is 0
    double pct = 0;         // percent of the amount
};

// Writes the built-in MTN and Airtel tables (54 rows) and returns how many rows were
// written. Without `force` an already filled table is left alone (0); with it every band
// is replaced, which needs a manager's approval (approval.h) and is audited
// "Commission rates reset".
int seed_commission_bands(bool force = false, const Approval& approval = {},
                          std::string_view username = "");

// The commission the provider pays on this transaction, or nothing when no band applies.
std::optional<double> suggest_commission(std::string_view provider, std::string_view txn_type,
                                         double amount);

// The commission box read as an amount: blank takes the suggestion (or 0), "2%" is a
// percentage of the amount, anything else a number ("1,000" is 1000). Text that is not a
// number ("x", "nan", "inf") or is below 0 fails with a sentence for the user.
double parse_commission(std::string_view text, double amount, std::string_view provider = "",
                        std::string_view txn_type = "");

// One provider's bands of one kind, by their first amount.
std::vector<CommissionBand> list_commission_bands(std::string_view provider, std::string_view kind);

// The shop's own rates change only with a manager's approval (approval.h), audited
// "Commission band added" / "Commission band deleted" with the band.

// Why add_commission_band would refuse the band as typed ("Pick deposit or withdrawal.",
// "Check the numbers."), or nothing: asked before a manager is asked to approve it.
std::optional<std::string> commission_band_refusal(std::string_view kind, const Value& min_amt,
                                                   const Value& max_amt,
                                                   std::string_view commission);

// Adds a band; `commission` is a fixed amount or a percentage ("5%"); blank is 0.
std::int64_t add_commission_band(std::string_view provider, std::string_view kind,
                                 const Value& min_amt, const Value& max_amt,
                                 std::string_view commission, const Approval& approval,
                                 std::string_view username = "");

// True when a band was deleted.
bool delete_commission_band(std::int64_t band_id, const Approval& approval,
                            std::string_view username = "");

}  // namespace duvarin
