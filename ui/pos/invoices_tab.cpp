#include "pos/invoices_tab.h"

namespace duvarin::ui {

InvoicesTab::InvoicesTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "invoicesTab", parent) {}

}  // namespace duvarin::ui
