/*
 * Asks for a username and PIN and reports the matching user, without touching the session itself.
 * try_switch checks the pair and, on a match, closes the dialog and emits switched; App answers by
 * handing the session over and rebuilding the shell.
 */
#include "ui/shell/pin_switch_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/accounts/user_names.h"
#include "ui/widgets/appearance.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"

namespace duvarin::ui {

PinSwitchDialog::PinSwitchDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("pinSwitchDialog");
    setWindowTitle("Switch user");
    setModal(true);
    // App keeps no pointer to this dialog, so closing it is what frees it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(340, 220);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(22, 18, 22, 18);
    auto* heading = new QLabel("🔁  Switch user", this);
    heading->setFont(ui_font(13, true));
    box->addWidget(heading);
    box->addSpacing(10);

    auto* form = new QFormLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    user_ = new QComboBox(this);
    user_->setObjectName("pinUser");
    // If the names cannot be read, the dialog still opens, with an empty list.
    guarded(this, [&] {
        for (const std::string& name : active_usernames())
            user_->addItem(QString::fromStdString(name));
    });
    pin_ = new QLineEdit(this);
    pin_->setObjectName("pin");
    pin_->setEchoMode(QLineEdit::Password);
    form->addRow("Username", user_);
    form->addRow("PIN", pin_);
    box->addLayout(form);
    box->addSpacing(12);

    auto* go = push_button(this, "✓  Switch", "switchButton");
    mark(go, STYLE_PRIMARY);
    dialog_main_button(go);  // Enter in the PIN switches
    box->addWidget(go, 0, Qt::AlignLeft);
    box->addStretch();

    connect(go, &QPushButton::clicked, this, &PinSwitchDialog::try_switch);
    pin_->setFocus();
}

void PinSwitchDialog::try_switch() {
    auto found = guarded_value(this, [&] {
        return verify_pin(user_->currentText().toStdString(), pin_->text().toStdString());
    });
    // An empty outer value means the check itself failed; an empty inner one means no user
    // matched, and only that case clears the PIN for another try.
    if (!found) return;
    const std::optional<SessionUser>& user = *found;
    if (!user) {
        dialogs().warning(this, "Wrong PIN — or this user has no PIN yet (set one under Users).");
        pin_->clear();
        pin_->setFocus();
        return;
    }
    // Closing only schedules the deletion, so the dialog still exists for the emit below.
    accept();
    emit switched(*user);
}

}  // namespace duvarin::ui
