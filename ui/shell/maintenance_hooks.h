#pragma once
// The shell's calls into backups and the demo shop, in one place.
#include <string>

namespace duvarin::ui {

// The daily automatic copy after a password sign-in; failures are the caller's to ignore.
void daily_backup();
// Loads the sample shop into the current database; throws UserError with the refusal
// when the database already holds products or sales.
void load_demo_shop(const std::string& username);

}  // namespace duvarin::ui
