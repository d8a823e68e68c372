#include "reports/day_cashup_tab.h"

namespace duvarin::ui {

DayCashupTab::DayCashupTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "dayCashupTab", parent) {}

}  // namespace duvarin::ui
