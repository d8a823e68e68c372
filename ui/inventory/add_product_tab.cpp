#include "inventory/add_product_tab.h"

namespace duvarin::ui {

AddProductTab::AddProductTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "addProductTab", parent) {}

}  // namespace duvarin::ui
