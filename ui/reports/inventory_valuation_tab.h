#pragma once
// The Inventory Valuation tab: stock at cost and at selling price, product by product.
// A big catalogue is read off the screen's thread.
#include "core/reports/inventory_valuation.h"
#include "ui/widgets/later_view.h"
#include "ui/widgets/table_model.h"

namespace duvarin::ui {

class InventoryValuationTab : public LaterViewWidget<InventoryValuation> {
  public:
    InventoryValuationTab(const PageContext& ctx, QWidget* parent);

    void export_list();

  protected:
    std::function<InventoryValuation()> reader() override;
    void show_view(const InventoryValuation& view) override;

  private:
    InventoryValuation shown_;
};

}  // namespace duvarin::ui
