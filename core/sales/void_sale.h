#pragma once
// Voiding a sale: its stock goes back, the sale stays marked with reason, approver, time.
#include <cstdint>
#include <string>

namespace duvarin {

// Throws UserError "Sale not found." or "This sale is already voided."; returns true.
bool void_sale(std::int64_t sale_id, const std::string& reason, const std::string& voided_by);

}  // namespace duvarin
