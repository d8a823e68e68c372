#pragma once
// How much stock may leave the books without a manager: taking out more than the limit's
// value (at cost) needs a manager's approval, checked by the operation itself
// (approval.h). The limit is the setting "approval_write_off", in the shop's currency;
// blank means no write-off needs one.
#include <optional>
#include <string>
#include <string_view>

#include "core/accounts/approval.h"

namespace duvarin {

inline constexpr const char* WRITE_OFF_LIMIT_KEY = "approval_write_off";

std::optional<double> write_off_limit();

// True when taking out stock worth `value` needs a manager's approval.
bool write_off_needs_approval(double value);

// Stores the limit as typed ("50,000"; blank: none). Lowering or raising a control needs a
// manager's approval; audited "Setting changed" by `acting` with the approver. Refuses text
// that is not an amount of 0 or more ("Enter the limit as an amount, or leave it blank.").
void save_write_off_limit(std::string_view typed, const Approval& approval,
                          std::string_view acting = "");

}  // namespace duvarin
