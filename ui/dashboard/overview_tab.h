#pragma once
// The Overview tab: today's figures, two lists and the latest sales. Its one read covers
// all sales ever made, so it runs off the screen's thread once the tab is first shown.
#include <functional>

#include "core/reports/dashboard_overview.h"
#include "ui/widgets/later_view.h"
#include "ui/widgets/table_model.h"

class QPushButton;
class QTreeView;

namespace duvarin::ui {

class OverviewTab : public LaterViewWidget<DashboardOverview> {
  public:
    // `on_backup_days` hears the days since the last backup with every read.
    OverviewTab(const PageContext& ctx, QWidget* parent,
                std::function<void(int)> on_backup_days = {});

    void reprint_selected();

  protected:
    std::function<DashboardOverview()> reader() override;
    void show_view(const DashboardOverview& view) override;

  private:
    QWidget* left_panel(QWidget* parent, const DashboardOverview& view);
    QWidget* top_panel(QWidget* parent, const DashboardOverview& view);

    std::function<void(int)> on_backup_days_;
    TableModel<RecentSale>* recent_model_ = nullptr;
    QTreeView* recent_ = nullptr;
};

}  // namespace duvarin::ui
