#include "shell/maintenance_hooks.h"

#include "maintenance/backup.h"
#include "maintenance/demo_shop.h"

namespace duvarin::ui {

void daily_backup() {
    auto_backup();
}

void load_demo_shop(const std::string& username) {
    seed_demo_shop(username);
}

}  // namespace duvarin::ui
