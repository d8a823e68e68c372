#include "pos/sell_tab.h"

namespace duvarin::ui {

SellTab::SellTab(const PageContext& ctx, QWidget* parent) : PageWidget(ctx, "sellTab", parent) {}

}  // namespace duvarin::ui
