/*
 * Asks for a second login in a modal dialog and hands back who approved, or nothing. Approve runs
 * try_approve(), which accepts the dialog only once verify_manager has found a match; otherwise
 * the dialog stays open for another attempt. run_manager_approval() wraps the exchange and copies
 * the result out before the dialog on its stack is destroyed.
 */
#include "ui/widgets/manager_approval_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/fonts.h"
#include "ui/widgets/guarded.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

// Takes the top-level window around the given widget as parent, so a caller may pass any widget
// inside a page.
ManagerApprovalDialog::ManagerApprovalDialog(QWidget* parent, const QString& reason)
    : QDialog(parent ? parent->window() : nullptr) {
    setObjectName("managerApprovalDialog");
    setWindowTitle("Manager approval");
    setModal(true);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(22, 18, 22, 18);
    auto* why = new QLabel(reason, this);
    why->setObjectName("approvalReason");
    why->setFont(ui_font(12, true));
    why->setWordWrap(true);
    box->addWidget(why);
    auto* who = new QLabel("A manager or admin must approve this.", this);
    who->setObjectName("approvalHint");
    set_role(who, TextRole::Muted);
    box->addWidget(who);
    box->addSpacing(8);

    auto* form = new QFormLayout;
    form->setVerticalSpacing(10);
    username_ = new QLineEdit(this);
    username_->setObjectName("approvalUsername");
    password_ = new QLineEdit(this);
    password_->setObjectName("approvalPassword");
    password_->setEchoMode(QLineEdit::Password);
    password_->setStyleSheet("lineedit-password-character: 8226;");  // "•"
    form->addRow("Manager username", username_);
    form->addRow("Password", password_);
    box->addLayout(form);

    message_ = new QLabel(this);
    message_->setObjectName("approvalMessage");
    set_role(message_, TextRole::Error);
    box->addWidget(message_);

    auto* buttons = new QHBoxLayout;
    auto* approve = push_button(this, buttons, "Approve", "approveButton", true);
    dialog_main_button(approve);  // Enter in either entry approves
    auto* cancel = push_button(this, buttons, "Cancel", "cancelApprovalButton");
    buttons->addStretch();
    box->addLayout(buttons);

    connect(approve, &QPushButton::clicked, this, &ManagerApprovalDialog::try_approve);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    username_->setFocus();
}

void ManagerApprovalDialog::try_approve() {
    // The name is trimmed, so " ann " is checked as "ann"; the password goes exactly as typed,
    // since spaces may belong to it.
    const Approval typed{username_->text().trimmed().toStdString(),
                         password_->text().toStdString()};
    auto found = guarded_value(this, [&] { return verify_manager(typed.username, typed.secret); });
    // There are two layers: an empty outer value means the check itself failed, an empty inner one
    // that it ran and found no match.
    if (!found) return;
    if (!*found) {
        message_->setText("Not a valid manager/admin login.");
        password_->clear();
        password_->setFocus();
        return;
    }
    // Stored before accept(), which ends exec() and lets run_manager_approval() read it.
    approved_ = ManagerLogin{**found, typed};
    accept();
}

std::optional<ManagerLogin> run_manager_approval(QWidget* parent, const QString& reason) {
    ManagerApprovalDialog dialog(parent, reason);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.approved();
}

}  // namespace duvarin::ui
