#pragma once
// The dashboard: today at a glance, the reports notebook and the tax workbook, as tabs.
#include "widgets/page_widget.h"

namespace duvarin::ui {

class DashboardPage : public PageWidget {
  public:
    DashboardPage(const PageContext& ctx, QWidget* parent);
};

}  // namespace duvarin::ui
