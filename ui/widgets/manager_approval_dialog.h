#pragma once
// A manager or admin approves a cashier's action on the spot with their own user name and
// password.
#include <QDialog>
#include <optional>

#include "core/accounts/users.h"

class QLabel;
class QLineEdit;

namespace duvarin::ui {

class ManagerApprovalDialog : public QDialog {
    Q_OBJECT
  public:
    ManagerApprovalDialog(QWidget* parent, const QString& reason);

    // Checks the typed login: a manager or admin closes the dialog approved; anything
    // else says so and keeps it open.
    void try_approve();
    // The approving manager once approved.
    const std::optional<SessionUser>& approver() const { return approver_; }

  private:
    QLineEdit* username_;
    QLineEdit* password_;
    QLabel* message_;
    std::optional<SessionUser> approver_;
};

// Holds the caller until the dialog closes; nothing when cancelled or closed.
std::optional<SessionUser> run_manager_approval(QWidget* parent, const QString& reason);

}  // namespace duvarin::ui
