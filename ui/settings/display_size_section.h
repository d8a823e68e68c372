/*
 * Declares a section with a size choice and an Apply button; picking a size changes nothing until
 * apply() runs.
 */
#pragma once
// Settings: the display size.
#include "ui/widgets/page_widget.h"

class QComboBox;
class QPushButton;

namespace duvarin::ui {

class DisplaySizeSection : public PageWidget {
  public:
    DisplaySizeSection(const PageContext& ctx, QWidget* parent);

  private:
    void apply();

    QComboBox* choice_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace duvarin::ui
