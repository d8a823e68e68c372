#pragma once
// The dashboard's warning when no recent backup exists.
#include <optional>
#include <string>

namespace duvarin::ui {

// The banner's text for the days since the last backup (999 or more: never), or nothing
// when the last backup is less than a week old.
std::optional<std::string> backup_warning(int days_since_backup);

}  // namespace duvarin::ui
