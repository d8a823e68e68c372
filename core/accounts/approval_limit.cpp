/*
 * Keeps a limit as setting text that is parsed on each read; saving parses the typed amount,
 * checks the approver, then stores and audits inside one transaction.
 */
#include "core/accounts/approval_limit.h"

#include <nlohmann/json.hpp>

#include "core/store/db.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/text.h"
#include "core/store/transaction.h"
#include "core/store/wire_args.h"

namespace duvarin {

namespace {
std::string limit_text(const std::string& stored) {
    return stored.empty() ? std::string("none") : money(stored);
}
}  // namespace

std::optional<double> approval_limit(const ApprovalLimit& limit) {
    auto stored = get_setting(limit.key);
    if (!stored || trimmed(*stored).empty()) return std::nullopt;
    return parse_number(*stored);
}

bool needs_approval(const ApprovalLimit& limit, double value) {
    auto amount = approval_limit(limit);
    // Strictly above: with a limit of 50000, a value of 50000 passes and 50001 needs approval;
    // with no limit the answer is false.
    return amount && value > *amount;
}

WireJson SaveLimitArgs::to_wire() const {
    return WireJson::array({limit, approval.username, approval.secret, acting});
}

SaveLimitArgs SaveLimitArgs::from_wire(const WireArgs& a) {
    // The approval takes positions 1 and 2, so `acting` is at 3, the order to_wire() writes.
    return {a.text(0), approval_from_wire(a, 1), a.text(3)};
}

void save_approval_limit_here(const ApprovalLimit& limit, const SaveLimitArgs& a) {
    const TypedAmount typed = read_typed_amount(a.limit);
    if (typed.kind == TypedAmount::NotANumber || typed.kind == TypedAmount::Negative)
        throw UserError("Enter the limit as an amount, or leave it blank.");
    const std::string stored =
        typed.kind == TypedAmount::Blank ? std::string() : real_to_text(typed.value);
    const SessionUser approver = check_approval(a.approval);
    Transaction tx;
    const std::string before = get_setting(limit.key, "");
    store_setting(limit.key, stored);
    // Storing the same text again writes no entry. When the text differs, audit_approved confirms
    // the approver first, and its throw leaves before the commit.
    if (before != stored)
        audit_approved(approver, a.acting, "Setting changed",
                       std::string(limit.what) + " approval above: " + limit_text(before) +
                           " -> " + limit_text(stored));
    tx.commit();
}

}  // namespace duvarin
