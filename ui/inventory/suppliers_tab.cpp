#include "inventory/suppliers_tab.h"

namespace duvarin::ui {

SuppliersTab::SuppliersTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "suppliersTab", parent) {}

}  // namespace duvarin::ui
