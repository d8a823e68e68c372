#include "pos/customers_tab.h"

namespace duvarin::ui {

CustomersTab::CustomersTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "customersTab", parent) {}

}  // namespace duvarin::ui
