#include "ui/pos/pos_page.h"

#include <QTabWidget>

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
    for (PosTab tab : pos_tabs(shape.features))
        add_sub_tab(tabs, pos_tab(tab).build(ctx_, tabs),
                    QString::fromStdString(pos_tab_caption(tab, shape.open_debts)));
}

}  // namespace duvarin::ui
