#pragma once
// The window that edits one tax of the list, opened from the Taxes tab.
#include <QDialog>

#include "core/tax/tax_workbook.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace duvarin::ui {

class TaxEditWindow : public QDialog {
  public:
    // Saved as changed by `acting`.
    TaxEditWindow(QWidget* parent, TaxEntry tax, std::string acting);

    // Saves what is typed; the window closes (accepted) once it is saved, and stays as
    // typed after a refusal.
    void save();

  private:
    TaxEntry tax_;
    std::string acting_;
    QLineEdit *name_ = nullptr, *rate_ = nullptr, *amount_ = nullptr;
    QComboBox *calc_ = nullptr, *period_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace duvarin::ui
