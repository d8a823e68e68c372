#include "inventory/products_tab.h"

namespace duvarin::ui {

ProductsTab::ProductsTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "productsTab", parent) {}

}  // namespace duvarin::ui
