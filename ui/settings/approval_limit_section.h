#pragma once
// Settings: the value of stock above which a write-off or adjustment needs a manager.
#include "ui/widgets/page_widget.h"

class QLineEdit;
class QPushButton;

namespace duvarin::ui {

class ApprovalLimitSection : public PageWidget {
  public:
    ApprovalLimitSection(const PageContext& ctx, QWidget* parent);
    void save();

  private:
    QLineEdit* limit_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace duvarin::ui
