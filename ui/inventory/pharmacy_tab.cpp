#include "ui/inventory/pharmacy_tab.h"

#include <QTabWidget>

#include "ui/inventory/inventory_tabs.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

PharmacyTab::PharmacyTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "pharmacyTab", parent) {
    QTabWidget* tabs = sub_tabs(this, "pharmacyTabs");
    for (PharmacyInnerTab tab : pharmacy_tabs())
        add_sub_tab(tabs, pharmacy_tab(tab).build(ctx_, tabs),
                    QString::fromStdString(pharmacy_tab_caption(tab)));
}

}  // namespace duvarin::ui
