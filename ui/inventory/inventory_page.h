#pragma once
// The inventory page: its header and tabs, the Pharmacy tab for a pharmacy only. A write on
// one tab has the others read again when next opened.
#include "ui/inventory/inventory_tabs.h"
#include "ui/widgets/page_widget.h"

namespace duvarin::ui {

class InventoryPage : public ViewWidget<InventoryShape> {
  public:
    InventoryPage(const PageContext& ctx, QWidget* parent);

  protected:
    InventoryShape load() override;
    void show_view(const InventoryShape& shape) override;
};

}  // namespace duvarin::ui
