#include "ui/pos/pos_page.h"

#include <QTabWidget>

#include "ui/widgets/header.h"
#include "ui/widgets/stale_tabs.h"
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
    const std::vector<PosTab> order = pos_tabs(shape.features);
    for (PosTab tab : order)
        add_sub_tab(tabs, pos_tab(tab).build(ctx_, tabs),
                    QString::fromStdString(pos_tab_caption(tab, shape.open_debts)));
    // The Sell tab reads nothing the other tabs write, and a build would drop what the
    // cashier typed at the checkout: it is never built again here.
    auto at = [order](int i) { return order[static_cast<std::size_t>(i)]; };
    new StaleTabs(
        tabs, [this, tabs, at](int i) { return pos_tab(at(i)).build(ctx_, tabs); },
        [at](int i) { return at(i) == PosTab::Sell; });
}

}  // namespace duvarin::ui
