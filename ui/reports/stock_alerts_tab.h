#pragma once
// The Stock Alerts tab: what is about to expire, what to re-order, and what has not sold
// in 60 days. Dead stock looks at every sale line: read off the screen's thread.
#include "core/reports/stock_alerts_view.h"
#include "ui/widgets/later_view.h"

namespace duvarin::ui {

class StockAlertsTab : public LaterViewWidget<StockAlertsView> {
  public:
    StockAlertsTab(const PageContext& ctx, QWidget* parent);

  protected:
    std::function<StockAlertsView()> reader() override;
    void show_view(const StockAlertsView& view) override;
};

}  // namespace duvarin::ui
