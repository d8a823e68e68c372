#pragma once
// A manager or admin approves a cashier's action on the spot with their own user name and
// password.
#include <QDialog>
#include <optional>

#include "ui/widgets/dialogs.h"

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
    // The approving manager and the login typed, once approved.
    const std::optional<ManagerLogin>& approved() const { return approved_; }

  private:
    QLineEdit* username_;
    QLineEdit* password_;
    QLabel* message_;
    std::optional<ManagerLogin> approved_;
};

// Holds the caller until the dialog closes; nothing when cancelled or closed.
std::optional<ManagerLogin> run_manager_approval(QWidget* parent, const QString& reason);

}  // namespace duvarin::ui
