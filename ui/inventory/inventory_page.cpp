#include "ui/inventory/inventory_page.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "ui/inventory/add_product_tab.h"
#include "ui/widgets/header.h"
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
    auto build = [this, tabs](InventoryTab tab) { return inventory_tab(tab).build(ctx_, tabs); };
    const std::vector<InventoryTab> order = inventory_tabs(shape.pharmacy);
    for (InventoryTab tab : order) {
        QWidget* w = build(tab);
        add_sub_tab(tabs, w, QString::fromStdString(inventory_tab_caption(tab)));
        if (tab == InventoryTab::AddProduct)
            static_cast<AddProductTab*>(w)->on_added([this] { after_product_added(); });
    }
    tabs_ = tabs;
    order_ = order;
    build_ = build;
    stale_.clear();
    connect(tabs, &QTabWidget::currentChanged, this, [this](int i) { rebuild_if_stale(i); });
}

void InventoryPage::after_product_added() {
    // The tabs that list products or their stock show the new one when next opened.
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (order_[i] == InventoryTab::Products || order_[i] == InventoryTab::StockTake ||
            order_[i] == InventoryTab::StockMovements || order_[i] == InventoryTab::Pharmacy)
            stale_.insert(static_cast<int>(i));
}

void InventoryPage::rebuild_if_stale(int index) {
    if (!tabs_ || !stale_.erase(index)) return;
    const InventoryTab tab = order_[static_cast<std::size_t>(index)];
    QWidget* old = tabs_->widget(index);
    QWidget* fresh = build_(tab);
    {
        QSignalBlocker quiet(tabs_);
        tabs_->removeTab(index);
        add_sub_tab(tabs_, fresh, QString::fromStdString(inventory_tab_caption(tab)));
        tabs_->tabBar()->moveTab(tabs_->count() - 1, index);
        tabs_->setCurrentIndex(index);
    }
    old->hide();
    old->deleteLater();
}

}  // namespace duvarin::ui
