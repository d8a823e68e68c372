/*
 * Turns a count of days into the banner's sentence: 6 gives nothing, 7 gives "Last backup was 7
 * days ago", and 999 switches to the never-saved wording.
 */
#include "ui/dashboard/backup_banner.h"

namespace duvarin::ui {

std::optional<std::string> backup_warning(int days) {
    if (days < 7) return std::nullopt;
    const std::string when = days >= 999 ? std::string("No backup has ever been saved")
                                         : "Last backup was " + std::to_string(days) + " days ago";
    return "⚠️  " + when + " — copy a backup to a flash disk or Drive: Settings → Download backup.";
}

}  // namespace duvarin::ui
