#pragma once
// The Audit Log tab's rows, as a plain rule.
#include <array>
#include <string>
#include <vector>

#include "core/store/value.h"

namespace duvarin::ui {

// How many of the newest entries the tab lists, and at most how many an export writes.
inline constexpr int AUDIT_LOG_ROWS = 400;
inline constexpr int AUDIT_EXPORT_ROWS = 10'000'000;

inline constexpr std::array<const char*, 5> AUDIT_HEADER = {"When", "User", "Action", "Details",
                                                            "Approved by"};
// When (the moment with its "T" as a blank), user, action, details, approver ("" if none).
std::vector<std::string> audit_cells(const Row& entry);

}  // namespace duvarin::ui
