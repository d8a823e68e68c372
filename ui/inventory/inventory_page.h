#pragma once
// The inventory page: its header and tabs, the Pharmacy tab for a pharmacy only.
#include <QPointer>
#include <functional>
#include <set>
#include <vector>

#include "ui/inventory/inventory_tabs.h"
#include "ui/widgets/page_widget.h"

class QTabWidget;

namespace duvarin::ui {

class InventoryPage : public ViewWidget<InventoryShape> {
  public:
    InventoryPage(const PageContext& ctx, QWidget* parent);

  protected:
    InventoryShape load() override;
    void show_view(const InventoryShape& shape) override;

  private:
    void after_product_added();
    void rebuild_if_stale(int index);

    QPointer<QTabWidget> tabs_;
    std::vector<InventoryTab> order_;
    std::function<QWidget*(InventoryTab)> build_;
    std::set<int> stale_;  // tabs built before a product was added
};

}  // namespace duvarin::ui
