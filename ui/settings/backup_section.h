#pragma once
// Settings: backup, restore and erase.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class BackupSection : public PageWidget {
  public:
    BackupSection(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
