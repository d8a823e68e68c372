#pragma once
// Settings: whether this computer opens the program full screen (a kiosk counter).
#include "ui/widgets/page_widget.h"

class QCheckBox;

namespace duvarin::ui {

class FullScreenSection : public PageWidget {
  public:
    FullScreenSection(const PageContext& ctx, QWidget* parent);

  private:
    void apply(bool on);

    QCheckBox* choice_ = nullptr;
};

}  // namespace duvarin::ui
