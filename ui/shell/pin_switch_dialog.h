#pragma once
// Switching the person at the till by user name and PIN, without signing out.
#include <QDialog>

#include "core/accounts/users.h"

class QComboBox;
class QLineEdit;

namespace duvarin::ui {

class PinSwitchDialog : public QDialog {
    Q_OBJECT
  public:
    explicit PinSwitchDialog(QWidget* parent);

    // Checks the chosen user's PIN; on success closes and emits switched.
    void try_switch();

  signals:
    void switched(const duvarin::SessionUser& user);

  private:
    QComboBox* user_;
    QLineEdit* pin_;
};

}  // namespace duvarin::ui
