#include "ui/inventory/inventory_page.h"

#include <QTabBar>
#include <QTabWidget>

#include "ui/inventory/stock_take_tab.h"
#include "ui/widgets/header.h"
#include "ui/widgets/stale_tabs.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

InventoryPage::InventoryPage(const PageContext& ctx, QWidget* parent)
    : ViewWidget(ctx, "inventoryPage", parent) {
    reload();
}

InventoryShape InventoryPage::load() {
    return load_inventory_shape();
}

void InventoryPage::show_view(const InventoryShape& shape) {
    header(this, "📦  Inventory");
    QTabWidget* tabs = sub_tabs(this, "inventoryTabs");
    // Up to seven tabs share the row: captions without their blanks, and narrower sides,
    // keep every one in sight on the smallest window, without scroll arrows.
    tabs->tabBar()->setStyleSheet("QTabBar::tab { padding-left: 7px; padding-right: 7px; }");
    const std::vector<InventoryTab> order = inventory_tabs(shape.pharmacy);
    for (InventoryTab tab : order)
        add_sub_tab(tabs, inventory_tab(tab).build(ctx_, tabs),
                    QString::fromStdString(inventory_tab_caption(tab)));
    for (int i = 0; i < tabs->count(); ++i) tabs->setTabText(i, tabs->tabText(i).trimmed());
    new StaleTabs(
        tabs,
        [this, tabs, order](int i) {
            return inventory_tab(order[static_cast<std::size_t>(i)]).build(ctx_, tabs);
        },
        // A count sheet half filled in is the person's work: it stays as typed.
        [tabs](int i) {
            auto* sheet = dynamic_cast<const StockTakeTab*>(tabs->widget(i));
            return sheet && sheet->has_counts();
        });
}

}  // namespace duvarin::ui
