#pragma once
// The sections of the settings page, top to bottom: one table of their ids, headings and
// how each is built.
#include <string>
#include <vector>

#include "ui/widgets/page_context.h"
#include "ui/widgets/tab_entry.h"

namespace duvarin::ui {

enum class SettingsSection {
    Business,
    ApprovalLimit,
    DisplaySize,
    FullScreen,
    Backup,
    ShopNetwork,
    OwnerDashboard,
    Password
};
using SettingsSectionEntry = TabEntry<SettingsSection, Always, PageContext>;
const SettingsSectionEntry& settings_section(SettingsSection section);
std::vector<SettingsSection> settings_sections();
// Empty for the first section, which opens the page without a heading.
std::string settings_section_heading(SettingsSection section);

}  // namespace duvarin::ui
