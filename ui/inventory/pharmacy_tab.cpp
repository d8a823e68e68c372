#include "ui/inventory/pharmacy_tab.h"

#include <QTabWidget>

#include "ui/inventory/controlled_register_tab.h"
#include "ui/inventory/expiry_batches_tab.h"
#include "ui/inventory/inventory_tabs.h"
#include "ui/inventory/receive_stock_tab.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

PharmacyTab::PharmacyTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "pharmacyTab", parent) {
    QTabWidget* tabs = sub_tabs(this, "pharmacyTabs");
    for (PharmacyInnerTab tab : pharmacy_tabs()) {
        QWidget* w = nullptr;
        switch (tab) {
            case PharmacyInnerTab::ExpiryBatches:
                w = new ExpiryBatchesTab(ctx_, tabs);
                break;
            case PharmacyInnerTab::ReceiveStock:
                w = new ReceiveStockTab(ctx_, tabs);
                break;
            case PharmacyInnerTab::ControlledRegister:
                w = new ControlledRegisterTab(ctx_, tabs);
                break;
        }
        add_sub_tab(tabs, w, QString::fromStdString(pharmacy_tab_caption(tab)));
    }
}

}  // namespace duvarin::ui
