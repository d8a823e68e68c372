/*
 * Offers the display sizes in a combo box and stores the one applied. The constructor selects the
 * stored size; apply() saves the new one and then offers a restart, since the running app keeps
 * its present size until it is opened again.
 */
#include "ui/settings/display_size_section.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/settings/settings_rules.h"
#include "core/store/display_scale.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

DisplaySizeSection::DisplaySizeSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "displaySizeSection", parent) {
    auto stored = guarded_value(this, [] { return read_display_scale(); });
    auto* holder = new QWidget(this);
    body()->addWidget(holder);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 6, 0, 12);
    auto* row = new QHBoxLayout;
    v->addLayout(row);
    choice_ = new QComboBox(holder);
    choice_->setObjectName("displaySizeCombo");
    for (const DisplayChoice& c : DISPLAY_CHOICES) choice_->addItem(c.label);
    // A failed read is treated like a size never stored: both pass an empty optional, and
    // display_choice_index picks the entry for it.
    choice_->setCurrentIndex(
        static_cast<int>(display_choice_index(stored ? *stored : std::nullopt)));
    row->addWidget(choice_);
    apply_ = push_button(holder, row, "Apply", "displaySizeApplyButton");
    row->addStretch(1);
    connect(apply_, &QPushButton::clicked, this, [this] { apply(); });

    auto* note = new QLabel(
        "Makes all text in the app bigger or smaller. Takes effect after you close and reopen "
        "the app.",
        holder);
    note->setFont(ui_font(9));
    set_role(note, TextRole::Hint);
    v->addWidget(note);
}

void DisplaySizeSection::apply() {
    WhileBusy busy(apply_);
    const int i = choice_->currentIndex();
    // The combo was filled in DISPLAY_CHOICES order, so its index is also the index there. With
    // nothing selected the index is -1 and "1.0" is saved.
    const std::string value = i >= 0 && i < static_cast<int>(DISPLAY_CHOICES.size())
                                  ? DISPLAY_CHOICES[i].value
                                  : "1.0";
    if (!guarded(this, [&] { save_display_scale(value); })) return;
    // The order of the tests matters: no question without a way to restart, and no restart without
    // a yes. The message below thus appears when restarting is not possible, is declined, or
    // returns false.
    if (ctx_.restart &&
        dialogs().ask_yes_no(this, "Display size saved.\n\nRestart the app now to see the new "
                                   "size?") &&
        ctx_.restart())
        return;
    dialogs().info(this, "Display size saved.\n\nClose and reopen the app to see the new size.");
}

}  // namespace duvarin::ui
