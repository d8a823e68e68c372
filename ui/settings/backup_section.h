#pragma once
// Settings: backup, restore, erase and the check of the report totals.
#include "ui/widgets/page_widget.h"

class QPushButton;

namespace duvarin::ui {

class BackupSection : public PageWidget {
  public:
    BackupSection(const PageContext& ctx, QWidget* parent);

  private:
    void backup();
    void restore();
    void erase();
    void check_totals();
    // On a client till: says so and gives true; the action stops before any file dialog.
    bool refused_here(const char* sentence);

    QPushButton* backup_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* erase_ = nullptr;
    QPushButton* check_ = nullptr;
};

}  // namespace duvarin::ui
