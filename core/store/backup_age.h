#pragma once
// How long ago the business last made a backup, read from the days the backups record in
// the settings (the dashboard warns from it; the backups themselves live in maintenance).

namespace duvarin {

// Whole days since the later of `last_auto_backup` and `last_manual_backup`; 999 when
// neither is set or the later one is not a valid day.
int days_since_backup();

}  // namespace duvarin
