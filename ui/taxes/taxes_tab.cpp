#include "taxes/taxes_tab.h"

namespace duvarin::ui {

TaxesTab::TaxesTab(const PageContext& ctx, QWidget* parent) : PageWidget(ctx, "taxesTab", parent) {}

}  // namespace duvarin::ui
