#pragma once
// The reports notebook of the dashboard's Reports tab: one tab a report, picked from
// buttons that show every report at once.
#include "ui/reports/report_tabs.h"
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class ReportsNotebook : public ViewWidget<ReportsShape> {
  public:
    ReportsNotebook(const PageContext& ctx, QWidget* parent);

  protected:
    ReportsShape load() override;
    void show_view(const ReportsShape& shape) override;
};

}  // namespace duvarin::ui
