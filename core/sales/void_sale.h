#pragma once
// Voiding a sale: its stock goes back, the sale stays marked with reason, approver, time.
#include <cstdint>
#include <string>

#include "core/accounts/approval.h"

namespace duvarin {

// Needs a manager's approval, checked here (approval.h): the sale is marked voided by the
// approver's full name, else user name; the audit entry names `asked_by` (who asked) and
// the approver. Throws UserError "Not a valid manager/admin login.",
// "Sale not found." or "This sale is already voided." and writes nothing then (but the
// count of a wrong password); returns true.
bool void_sale(std::int64_t sale_id, const std::string& reason, const Approval& approval,
               const std::string& asked_by = "");

}  // namespace duvarin
