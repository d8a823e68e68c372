#pragma once
// The audit log: what people did to money, stock and accounts outside a plain sale. Every
// floor of the logic layer writes it, so it lives on the lowest.
#include <string_view>

#include "core/store/value.h"

namespace duvarin {

// Adds one row: now, the user name ("-" when empty), the action and its details.
void log_audit(std::string_view username, std::string_view action, std::string_view details = "");

// The newest `limit` rows, newest first.
Rows audit_entries(int limit = 300);

}  // namespace duvarin
