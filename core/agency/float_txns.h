#pragma once
// Recording the agent's movements: customer deposits and withdrawals, float bought and
// sold, commission, adjustments and transfers between lines.
//
// Each operation checks the balances and writes all its rows in one transaction under the
// process-wide write lock: a refusal (UserError) or a failed write leaves nothing behind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/accounts/approval.h"
#include "core/store/clock.h"
#include "core/store/value.h"

namespace duvarin {

// Records one movement on an account (and the matching change of the Cash drawer) and
// returns the transaction's id. Amounts are numbers or number text; null or blank is 0.
// An adjustment (any type float_move reads as one) changes the book without money moving,
// so it needs a manager's approval (approval.h), audited "Float adjustment".
std::int64_t record_float_txn(std::optional<std::int64_t> account_id, std::string_view txn_type,
                              const Value& amount, const Value& commission = Value(),
                              std::string_view ref = "", std::string_view notes = "",
                              std::string_view username = "", const Approval& approval = {});

// The cash counted in the drawer becomes its book balance, the difference recorded as an
// adjustment "Opening cash set" and audited "Opening cash set" with the book, the count,
// who asked and the manager who approved; returns the difference. Refuses a blank count
// ("Enter the cash in the drawer."), one that is not a number ("Enter a number.") or
// below 0 ("The cash in the drawer cannot be below 0."), and a missing or wrong approval.
double set_opening_cash(const Value& counted, const Approval& approval,
                        std::string_view username = "");

// Moves `amount` from one account to another; the fee also leaves the sender.
bool transfer_float(std::optional<std::int64_t> from_id, std::optional<std::int64_t> to_id,
                    const Value& amount, const Value& fee = Value(), std::string_view ref = "",
                    std::string_view username = "");

// One day's transactions, newest first.
Rows float_txns_for(const std::string& day = clock::today(), int limit = 200);

}  // namespace duvarin
