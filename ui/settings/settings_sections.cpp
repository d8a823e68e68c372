#include "ui/settings/settings_sections.h"

namespace duvarin::ui {

std::vector<SettingsSection> settings_sections() {
    return {SettingsSection::Business,       SettingsSection::DisplaySize,
            SettingsSection::Backup,         SettingsSection::ShopNetwork,
            SettingsSection::OwnerDashboard, SettingsSection::Password};
}

std::string settings_section_heading(SettingsSection section) {
    switch (section) {
        case SettingsSection::Business:
            return "";
        case SettingsSection::DisplaySize:
            return "🔎  Display size";
        case SettingsSection::Backup:
            return "💾  Backup & Restore";
        case SettingsSection::ShopNetwork:
            return "🖧  Multi-till (shop network)";
        case SettingsSection::OwnerDashboard:
            return "🌐  Duvarin Online — owner dashboard (optional add-on)";
        case SettingsSection::Password:
            return "Change my password";
    }
    return {};
}

}  // namespace duvarin::ui
