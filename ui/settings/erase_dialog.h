#pragma once
// The "Erase data" window: what an erase keeps, the two choices and the typed ERASE.
#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;
class QRadioButton;

namespace duvarin::ui {

class EraseDialog : public QDialog {
  public:
    // `erased` runs after a successful erase, with the safety copy's path, once the
    // window is closed.
    EraseDialog(QWidget* parent, std::string username,
                std::function<void(const std::string&)> erased);

  private:
    void erase_now();

    std::string username_;
    std::function<void(const std::string&)> erased_;
    QRadioButton* keep_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    QWidget* button_ = nullptr;
};

}  // namespace duvarin::ui
