/*
 * Lets the signed-in user set a new password. The constructor builds two masked entries and the
 * button; update() compares and checks what was typed, stores it for the session's user, and
 * empties the entries once that worked.
 */
#include "ui/settings/change_password_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/accounts/user_admin.h"
#include "ui/settings/settings_rules.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/form_parts.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/session.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

ChangePasswordSection::ChangePasswordSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "changePasswordSection", parent) {
    auto* holder = new QWidget(this);
    body()->addWidget(holder);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 6, 0, 12);
    auto* row = new QHBoxLayout;
    v->addLayout(row);
    // Creates an entry and adds it to the row at once, so the order of the two calls below is the
    // order on screen. The hint under the row names them in that order.
    auto entry = [&](const char* name) {
        auto* e = new QLineEdit(holder);
        e->setObjectName(name);
        e->setEchoMode(QLineEdit::Password);
        e->setFixedWidth(e->fontMetrics().averageCharWidth() * 20 + 14);
        row->addWidget(e);
        return e;
    };
    password_ = entry("newPasswordEntry");
    confirm_ = entry("confirmPasswordEntry");
    update_ = push_button(holder, row, "Update", "updatePasswordButton");
    row->addStretch(1);
    connect(update_, &QPushButton::clicked, this, [this] { update(); });
    auto* hint = new QLabel("New password   ·   Confirm password", holder);
    hint->setFont(ui_font(8));
    set_role(hint, TextRole::Hint);
    v->addWidget(hint);
}

void ChangePasswordSection::update() {
    WhileBusy busy(update_);
    const std::string typed = password_->text().toStdString();
    // Gives the reason for a refusal, or nothing when the pair is acceptable. It runs before any
    // write, so a refused password changes nothing.
    if (auto why = password_refusal(typed, confirm_->text().toStdString())) {
        dialogs().error(this, QString::fromStdString(*why));
        return;
    }
    // Without a signed-in user there is no account to change.
    if (!ctx_.session.user) return;
    const std::string user = ctx_.session.user->username;
    // The salted slow form sign-in checks; the old password is not asked: the user is in.
    // Audited, and sent whole from a client till.
    if (!guarded(this, [&] { reset_password(user, typed, user); })) return;
    dialogs().info(this, "Password updated.");
    // Reached only after a successful save; a failure keeps the typed text for another try.
    password_->clear();
    confirm_->clear();
}

}  // namespace duvarin::ui
