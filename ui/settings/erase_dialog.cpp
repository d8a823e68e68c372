/*
 * Builds a modal window that wipes shop data after a typed confirmation. The constructor lays out
 * the notes, the two choices and the entry, and connects the button to erase_now(). That method
 * checks the typed word, runs the erase in the background, closes the window and then hands the
 * safety copy's path to the callback. A refused word or a failed run leaves the window open.
 */
#include "ui/settings/erase_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/maintenance/erase.h"
#include "ui/settings/settings_rules.h"
#include "ui/widgets/background_work.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/palette.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

EraseDialog::EraseDialog(QWidget* parent, std::string username,
                         std::function<void(const std::string&)> erased)
    : QDialog(parent), username_(std::move(username)), erased_(std::move(erased)) {
    setObjectName("eraseDialog");
    setWindowTitle("Erase data");
    setModal(true);
    // Closing also deletes the dialog, so erase_now() has to take what it still needs from the
    // fields before it calls close().
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QString("QDialog#eraseDialog { background: %1; }").arg(BG));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(20, 16, 20, 16);

    auto* heading = new QLabel("🧹  Erase data — start fresh", this);
    heading->setFont(ui_font(13, true));
    set_role(heading, TextRole::Error);
    v->addWidget(heading);
    for (const char* line :
         {"This clears activity (sales, float, cash-ups, staff, customers…) so a real business "
          "can start clean.",
          "KEEPS: your business settings, user logins, tax rules and commission rates.",
          "A safety backup is saved first — this can be undone via Restore."}) {
        auto* l = new QLabel(line, this);
        l->setFont(ui_font(10));
        l->setWordWrap(true);
        v->addWidget(l);
    }
    keep_ = new QRadioButton("Keep my products & suppliers (clear only the activity)", this);
    keep_->setObjectName("eraseKeepCatalogueRadio");
    keep_->setChecked(true);
    v->addWidget(keep_);
    // Both radio buttons share a parent, so Qt lets just one be ticked. This one needs no field:
    // an unticked keep_ already means that everything goes.
    auto* all = new QRadioButton("Delete EVERYTHING — products & suppliers too (blank slate)", this);
    all->setObjectName("eraseEverythingRadio");
    v->addWidget(all);

    auto* row = new QHBoxLayout;
    v->addLayout(row);
    row->addWidget(new QLabel("Type ERASE to confirm:", this));
    confirm_ = new QLineEdit(this);
    confirm_->setObjectName("eraseConfirmEntry");
    confirm_->setFixedWidth(confirm_->fontMetrics().averageCharWidth() * 14 + 12);
    row->addWidget(confirm_);
    row->addStretch(1);

    auto* buttons = new QHBoxLayout;
    v->addLayout(buttons);
    auto* go = push_button(this, buttons, "🧹  Erase now", "eraseNowButton");
    go->setStyleSheet(QString("QPushButton { background: %1; color: white; padding: 6px 14px; }")
                          .arg(RED));
    button_ = go;
    dialog_main_button(go);  // Enter after typing ERASE
    buttons->addStretch(1);
    connect(go, &QPushButton::clicked, this, [this] { erase_now(); });
}

void EraseDialog::erase_now() {
    if (!erase_confirmed(confirm_->text().toStdString())) {
        dialogs().warning(this, "Type ERASE to confirm.");
        return;
    }
    WhileBusy busy(button_);
    // The choice and the user name are read before the background run starts, because Qt widgets
    // may be used only on the screen's thread.
    const bool keep = keep_->isChecked();
    const std::string user = username_;
    auto safety = guarded_value(this, [&] {
        return run_in_background_value(this, "Erasing data…", [&](Progress&) {
            return erase_data(keep, user).string();
        });
    });
    // Empty when the run failed: the window stays open and the callback is not called.
    if (!safety) return;
    // Copied out first, since close() puts the dialog and its fields up for deletion.
    auto erased = erased_;
    close();
    if (erased) erased(*safety);
}

}  // namespace duvarin::ui
