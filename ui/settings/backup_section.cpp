#include "settings/backup_section.h"

namespace duvarin::ui {

BackupSection::BackupSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "backupSection", parent) {}

}  // namespace duvarin::ui
