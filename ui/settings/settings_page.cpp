#include "ui/settings/settings_page.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/settings/backup_section.h"
#include "ui/settings/business_details_section.h"
#include "ui/settings/change_password_section.h"
#include "ui/settings/display_size_section.h"
#include "ui/settings/owner_dashboard_section.h"
#include "ui/settings/settings_sections.h"
#include "ui/settings/shop_network_section.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/header.h"
#include "ui/widgets/layout_place.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/scrollable.h"

namespace duvarin::ui {

namespace {
// A one-pixel grey line and the section's 12-point bold heading.
void section_heading(QWidget* inner, const QString& text) {
    auto* line = new QFrame(inner);
    line->setFixedHeight(1);
    line->setStyleSheet(QString("background: %1;").arg(SEPARATOR));
    place(line, inner);
    auto* l = new QLabel(text, inner);
    l->setObjectName("sectionHeading");
    l->setFont(ui_font(12, true));
    place(l, inner);
}
}  // namespace

SettingsPage::SettingsPage(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "settingsPage", parent) {
    header(this, "⚙️  Settings");
    QWidget* inner = scrollable(this);
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(20, 0, 20, 16);
    for (SettingsSection s : settings_sections()) {
        QString heading = QString::fromStdString(settings_section_heading(s));
        if (!heading.isEmpty()) section_heading(inner, heading);
        switch (s) {
            case SettingsSection::Business:
                new BusinessDetailsSection(ctx_, inner);
                break;
            case SettingsSection::DisplaySize:
                new DisplaySizeSection(ctx_, inner);
                break;
            case SettingsSection::Backup:
                new BackupSection(ctx_, inner);
                break;
            case SettingsSection::ShopNetwork:
                new ShopNetworkSection(ctx_, inner);
                break;
            case SettingsSection::OwnerDashboard:
                new OwnerDashboardSection(ctx_, inner);
                break;
            case SettingsSection::Password:
                new ChangePasswordSection(ctx_, inner);
                break;
        }
    }
    v->addStretch();
}

}  // namespace duvarin::ui
