/*
 * Builds the inner tabs in the order pharmacy_tabs gives and lets StaleTabs build each of them
 * again later.
 */
#include "ui/inventory/pharmacy_tab.h"

#include <QTabWidget>

#include "ui/inventory/inventory_tabs.h"
#include "ui/widgets/stale_tabs.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

PharmacyTab::PharmacyTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "pharmacyTab", parent) {
    QTabWidget* tabs = sub_tabs(this, "pharmacyTabs");
    const std::vector<PharmacyInnerTab> order = pharmacy_tabs();
    for (PharmacyInnerTab tab : order)
        add_sub_tab(tabs, pharmacy_tab(tab).build(ctx_, tabs),
                    QString::fromStdString(pharmacy_tab_caption(tab)));
    // The order is captured by value because the callback outlives the constructor; i is a
    // position in it, so 1 is Receive Stock.
    new StaleTabs(tabs, [this, tabs, order](int i) {
        return pharmacy_tab(order[static_cast<std::size_t>(i)]).build(ctx_, tabs);
    });
}

}  // namespace duvarin::ui
