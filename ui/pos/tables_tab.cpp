#include "pos/tables_tab.h"

namespace duvarin::ui {

TablesTab::TablesTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "tablesTab", parent) {}

}  // namespace duvarin::ui
