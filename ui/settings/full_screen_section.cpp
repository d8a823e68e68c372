/*
 * Shows one check box for the full screen setting and acts on it as soon as it is toggled, with no
 * save step. If the change fails, apply() puts the box back to its former state.
 */
#include "ui/settings/full_screen_section.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/widgets/window_fit.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

FullScreenSection::FullScreenSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "fullScreenSection", parent) {
    auto* holder = new QWidget(this);
    body()->addWidget(holder);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 6, 0, 12);
    choice_ = new QCheckBox("Open full screen on this computer (kiosk)", holder);
    choice_->setObjectName("fullScreenCheck");
    // Set before the signal is connected, so showing the stored choice does not apply it again.
    choice_->setChecked(full_screen_chosen());
    v->addWidget(choice_);
    connect(choice_, &QCheckBox::toggled, this, [this](bool on) { apply(on); });
    auto* note = new QLabel(
        "Fills the whole screen, with no window frame, at once and each time the program "
        "opens here. Other tills keep their own choice.",
        holder);
    note->setWordWrap(true);
    note->setFont(ui_font(9));
    set_role(note, TextRole::Hint);
    v->addWidget(note);
}

void FullScreenSection::apply(bool on) {
    QWidget* top = window();
    if (!guarded(this, [&] { choose_full_screen(*top, on); })) {
        // Without the blocker, putting the tick back would emit toggled and call apply() a second
        // time with the opposite value.
        const QSignalBlocker hold(choice_);
        choice_->setChecked(!on);
    }
}

}  // namespace duvarin::ui
