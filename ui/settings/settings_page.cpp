/*
 * Builds the page as one scrolling column. It walks the ids from settings_sections() in order,
 * draws a line and heading for each section that has one, and then lets the section's table entry
 * build its widget inside the same inner widget.
 */
#include "ui/settings/settings_page.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/settings/settings_sections.h"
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
        // An empty heading leaves out the grey line as well as the text.
        if (!heading.isEmpty()) section_heading(inner, heading);
        settings_section(s).build(ctx_, inner);
    }
    // Takes up spare height, so the sections stay together at the top of a tall window.
    v->addStretch();
}

}  // namespace duvarin::ui
