#pragma once
// The decisions taken once after each password sign-in.
#include <string>

namespace duvarin::ui {

// True when the business still needs the first-run setup. A business named before the
// setup existed is marked done here instead (setup_done "1").
bool first_run_setup_needed();

// True when the end-of-day reminder is due for this role now: 17:00 or later, not yet
// shown today, an Admin or Manager, and today has a sale but no cash-up.
bool evening_reminder_due(const std::string& role);
// Notes that today's reminder was shown, so it comes at most once a day.
void mark_evening_reminder_shown();

}  // namespace duvarin::ui
