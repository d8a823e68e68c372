/*
 * Declares a section with two password entries and a button; update() reads both entries, so they
 * must exist before the button can be clicked.
 */
#pragma once
// Settings: the signed-in user's own password.
#include "ui/widgets/page_widget.h"

class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class ChangePasswordSection : public PageWidget {
  public:
    ChangePasswordSection(const PageContext& ctx, QWidget* parent);

  private:
    void update();

    QLineEdit* password_ = nullptr;
    QLineEdit* confirm_ = nullptr;
    QPushButton* update_ = nullptr;
};

}  // namespace duvarin::ui
