#pragma once
// The dashboard: today at a glance, the reports notebook and the tax workbook, as tabs.
#include "ui/widgets/page_widget.h"

class QLabel;

namespace duvarin::ui {

class DashboardPage : public PageWidget {
  public:
    DashboardPage(const PageContext& ctx, QWidget* parent);

  private:
    void show_backup_days(int days);

    QLabel* banner_ = nullptr;
};

}  // namespace duvarin::ui
