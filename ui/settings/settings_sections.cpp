/*
 * Keeps the page's sections in one constant table and answers questions about it: which ids to
 * show, which row belongs to an id and what its heading is. The page asks for the ids first, then
 * for each id's heading and row, and calls the row's build function.
 */
#include "ui/settings/settings_sections.h"

#include "ui/settings/approval_limit_section.h"
#include "ui/settings/backup_section.h"
#include "ui/settings/business_details_section.h"
#include "ui/settings/change_password_section.h"
#include "ui/settings/display_size_section.h"
#include "ui/settings/full_screen_section.h"
#include "ui/settings/owner_dashboard_section.h"
#include "ui/settings/shop_network_section.h"

namespace duvarin::ui {

namespace {

// A new section needs a value in SettingsSection, a row here and the include of its class, which
// make_tab is instantiated with. The rows follow the page from top to bottom.
const SettingsSectionEntry kSettingsSections[] = {
    {SettingsSection::Business, "", nullptr, make_tab<BusinessDetailsSection>},
    {SettingsSection::ApprovalLimit, "🔐  Manager approval", nullptr,
     make_tab<ApprovalLimitSection>},
    {SettingsSection::DisplaySize, "🔎  Display size", nullptr, make_tab<DisplaySizeSection>},
    {SettingsSection::FullScreen, "🖥  Full screen", nullptr, make_tab<FullScreenSection>},
    {SettingsSection::Backup, "💾  Backup & Restore", nullptr, make_tab<BackupSection>},
    {SettingsSection::ShopNetwork, "🖧  Multi-till (shop network)", nullptr,
     make_tab<ShopNetworkSection>},
    {SettingsSection::OwnerDashboard, "🌐  Duvarin Online — owner dashboard (optional add-on)",
     nullptr, make_tab<OwnerDashboardSection>},
    {SettingsSection::Password, "Change my password", nullptr, make_tab<ChangePasswordSection>},
};

}  // namespace

const SettingsSectionEntry& settings_section(SettingsSection section) {
    return entry_of(kSettingsSections, section);
}

std::vector<SettingsSection> settings_sections() {
    // Always is the same condition type that SettingsSectionEntry is declared with, so the two
    // have to change together.
    return shown_ids(kSettingsSections, Always{});
}

std::string settings_section_heading(SettingsSection section) {
    return caption_of(settings_section(section));
}

}  // namespace duvarin::ui
