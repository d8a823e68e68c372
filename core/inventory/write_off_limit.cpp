/*
 * Binds the shared approval-limit functions to the write-off setting, so reading, testing and
 * saving all use the same key and wording; saving goes through a declared operation.
 */
#include "core/inventory/write_off_limit.h"

#include "core/accounts/approval_limit.h"
#include "core/store/declared_operation.h"

namespace duvarin {

namespace {
constexpr ApprovalLimit kWriteOff{WRITE_OFF_LIMIT_KEY, "write-off"};

void save_write_off_limit_here(const SaveLimitArgs& a) { save_approval_limit_here(kWriteOff, a); }
const Operation<SaveLimitArgs, void> SAVE_WRITE_OFF_LIMIT{"save_write_off_limit",
                                                          save_write_off_limit_here};
}  // namespace

std::optional<double> write_off_limit() { return approval_limit(kWriteOff); }

bool write_off_needs_approval(double value) { return needs_approval(kWriteOff, value); }

void save_write_off_limit(std::string_view typed, const Approval& approval,
                          std::string_view acting) {
    // The operation's arguments get strings of their own, so they do not depend on the caller's
    // views staying alive.
    SAVE_WRITE_OFF_LIMIT({std::string(typed), approval, std::string(acting)});
}

}  // namespace duvarin
