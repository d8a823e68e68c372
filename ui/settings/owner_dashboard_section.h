/*
 * Declares a section whose constructor builds the form and whose save_and_push() reads it back
 * through the widget pointers, which Qt's parent tree owns and this class never deletes.
 */
#pragma once
// Settings: the owner dashboard push of this device.
#include "ui/widgets/page_widget.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class OwnerDashboardSection : public PageWidget {
  public:
    OwnerDashboardSection(const PageContext& ctx, QWidget* parent);

  private:
    void save_and_push();

    QCheckBox* enabled_ = nullptr;
    QLineEdit* server_ = nullptr;
    QLineEdit* shop_ = nullptr;
    QLineEdit* token_ = nullptr;
    QLineEdit* interval_ = nullptr;
    QPushButton* push_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace duvarin::ui
