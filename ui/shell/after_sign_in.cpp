/*
 * Answers both questions from stored settings and the local clock; eod_prompt_date links the
 * evening check, which reads it, to the marking, which writes it.
 */
#include "ui/shell/after_sign_in.h"

#include "core/sales/day_activity.h"
#include "core/store/clock.h"
#include "core/store/db.h"
#include "core/store/role.h"

namespace duvarin::ui {

bool first_run_setup_needed() {
    auto done = get_setting("setup_done");
    if (done && !done->empty()) return false;
    auto name = get_setting("company_name").value_or("");
    // An empty name and either of these two spellings count as a business not yet named.
    if (name.empty() || name == "My Business" || name == "My Bussiness") return true;
    set_setting("setup_done", "1");
    return false;
}

bool evening_reminder_due(const std::string& role) {
    if (clock::local_now().tm_hour < 17) return false;
    std::string today = clock::today();
    if (get_setting("eod_prompt_date").value_or("") == today) return false;
    if (!is_manager(parse_role(role))) return false;
    return day_close_pending(today);
}

void mark_evening_reminder_shown() {
    set_setting("eod_prompt_date", clock::today());
}

}  // namespace duvarin::ui
