#pragma once
// An amount above which a change needs a manager's approval, kept as a guarded setting in
// the shop's currency; blank means never asked. The operation that makes the change checks
// it itself (approval.h). Each limit has its own declared save operation.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/accounts/approval.h"

namespace duvarin {

class WireArgs;
using WireJson = nlohmann::ordered_json;

struct ApprovalLimit {
    const char* key;    // the setting
    const char* what;   // in the audit entry: "{what} approval above: {old} -> {new}"
};

std::optional<double> approval_limit(const ApprovalLimit& limit);

// True when a change worth `value` needs a manager's approval.
bool needs_approval(const ApprovalLimit& limit, double value);

// The arguments of a limit's save operation: [limit, approver, approver_secret, acting].
struct SaveLimitArgs {
    static constexpr std::array<const char*, 4> kNames{"limit", "approver", "approver_secret",
                                                       "acting"};
    static constexpr std::size_t kRequired = 3;
    std::string limit;
    Approval approval;
    std::string acting;

    WireJson to_wire() const;
    static SaveLimitArgs from_wire(const WireArgs& a);
};

// Stores the limit as typed ("50,000"; blank: none) with a manager's approval, audited
// "Setting changed" by `acting` with the approver. Refuses text that is not an amount of
// 0 or more ("Enter the limit as an amount, or leave it blank."). For the operation's body.
void save_approval_limit_here(const ApprovalLimit& limit, const SaveLimitArgs& a);

}  // namespace duvarin
