#include "core/inventory/write_off_limit.h"

#include <array>

#include "core/store/db.h"
#include "core/store/declared_operation.h"
#include "core/store/errors.h"
#include "core/store/money.h"
#include "core/store/number_text.h"
#include "core/store/text.h"
#include "core/store/transaction.h"

namespace duvarin {

namespace {

struct LimitArgs {
    static constexpr std::array<const char*, 4> kNames{"limit", "approver", "approver_secret",
                                                       "acting"};
    static constexpr std::size_t kRequired = 3;
    std::string limit;
    Approval approval;
    std::string acting;

    WireJson to_wire() const {
        return WireJson::array({limit, approval.username, approval.secret, acting});
    }
    static LimitArgs from_wire(const WireArgs& a) {
        return {a.text(0), approval_from_wire(a, 1), a.text(3)};
    }
};

std::string limit_text(const std::string& stored) {
    return stored.empty() ? std::string("none") : money(stored);
}

void save_write_off_limit_here(const LimitArgs& a) {
    const TypedAmount typed = read_typed_amount(a.limit);
    if (typed.kind == TypedAmount::NotANumber || typed.kind == TypedAmount::Negative)
        throw UserError("Enter the limit as an amount, or leave it blank.");
    const std::string stored =
        typed.kind == TypedAmount::Blank ? std::string() : real_to_text(typed.value);
    const SessionUser approver = check_approval(a.approval);
    Transaction tx;
    const std::string before = get_setting(WRITE_OFF_LIMIT_KEY, "");
    store_setting(WRITE_OFF_LIMIT_KEY, stored);
    if (before != stored)
        audit_approved(approver, a.acting, "Setting changed",
                       std::string("write-off approval above: ") + limit_text(before) + " -> " +
                           limit_text(stored));
    tx.commit();
}
const Operation<LimitArgs, void> SAVE_WRITE_OFF_LIMIT{"save_write_off_limit",
                                                      save_write_off_limit_here};

}  // namespace

std::optional<double> write_off_limit() {
    auto stored = get_setting(WRITE_OFF_LIMIT_KEY);
    if (!stored || trimmed(*stored).empty()) return std::nullopt;
    return parse_number(*stored);
}

bool write_off_needs_approval(double value) {
    auto limit = write_off_limit();
    return limit && value > *limit;
}

void save_write_off_limit(std::string_view typed, const Approval& approval,
                          std::string_view acting) {
    SAVE_WRITE_OFF_LIMIT({std::string(typed), approval, std::string(acting)});
}

}  // namespace duvarin
