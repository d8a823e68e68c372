/*
 * Forwards each call to the maintenance code and lets whatever it throws reach the caller.
 */
#include "ui/shell/maintenance_hooks.h"

#include "core/maintenance/backup.h"
#include "core/maintenance/demo_shop.h"

namespace duvarin::ui {

void daily_backup() {
    auto_backup();
}

void load_demo_shop(const std::string& username) {
    seed_demo_shop(username);
}

}  // namespace duvarin::ui
