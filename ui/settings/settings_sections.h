#pragma once
// The sections of the settings page, top to bottom, with their headings.
#include <string>
#include <vector>

namespace duvarin::ui {

enum class SettingsSection { Business, DisplaySize, Backup, ShopNetwork, OwnerDashboard, Password };
std::vector<SettingsSection> settings_sections();
// Empty for the first section, which opens the page without a heading.
std::string settings_section_heading(SettingsSection section);

}  // namespace duvarin::ui
