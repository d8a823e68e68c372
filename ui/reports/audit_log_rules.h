#pragma once
// The Audit Log tab's rows, as a plain rule.
#include <array>
#include <string>
#include <vector>

#include "core/store/value.h"

namespace duvarin::ui {

// How many of the newest entries the tab lists.
inline constexpr int AUDIT_LOG_ROWS = 400;

inline constexpr std::array<const char*, 4> AUDIT_HEADER = {"When", "User", "Action", "Details"};
// When (the moment with its "T" as a blank), user, action, details.
std::vector<std::string> audit_cells(const Row& entry);

}  // namespace duvarin::ui
