#include "ui/pos/pos_page.h"

#include <QTabWidget>

#include "ui/pos/customers_tab.h"
#include "ui/pos/debtors_tab.h"
#include "ui/pos/invoices_tab.h"
#include "ui/pos/rooms_tab.h"
#include "ui/pos/sell_tab.h"
#include "ui/pos/tables_tab.h"
#include "ui/widgets/header.h"
#include "ui/widgets/sub_tabs.h"

namespace duvarin::ui {

PosPage::PosPage(const PageContext& ctx, QWidget* parent) : ViewWidget(ctx, "posPage", parent) {
    reload();
}

PosShape PosPage::load() {
    return load_pos_shape();
}

void PosPage::show_view(const PosShape& shape) {
    header(this, "🛒  Point of Sale");
    QTabWidget* tabs = sub_tabs(this, "posTabs");
    for (PosTab tab : pos_tabs(shape.features)) {
        QWidget* w = nullptr;
        switch (tab) {
            case PosTab::Sell:
                w = new SellTab(ctx_, tabs);
                break;
            case PosTab::Tables:
                w = new TablesTab(ctx_, tabs);
                break;
            case PosTab::Rooms:
                w = new RoomsTab(ctx_, tabs);
                break;
            case PosTab::Invoices:
                w = new InvoicesTab(ctx_, tabs);
                break;
            case PosTab::Customers:
                w = new CustomersTab(ctx_, tabs);
                break;
            case PosTab::Debtors:
                w = new DebtorsTab(ctx_, tabs);
                break;
        }
        add_sub_tab(tabs, w, QString::fromStdString(pos_tab_caption(tab, shape.open_debts)));
    }
}

}  // namespace duvarin::ui
