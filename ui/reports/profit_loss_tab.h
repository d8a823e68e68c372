#pragma once
// The Profit & Loss tab: all-time profit and loss, read off the screen's thread.
#include <optional>

#include "core/reports/profit_loss.h"
#include "ui/widgets/later_view.h"

namespace duvarin::ui {

class ProfitLossTab : public LaterViewWidget<ProfitLossView> {
  public:
    ProfitLossTab(const PageContext& ctx, QWidget* parent);

    void export_statement();

  protected:
    std::function<ProfitLossView()> reader() override;
    void show_view(const ProfitLossView& view) override;

  private:
    std::optional<ProfitLoss> shown_;
};

}  // namespace duvarin::ui
