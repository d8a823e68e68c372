#include "reports/mobile_money_tab.h"

namespace duvarin::ui {

MobileMoneyTab::MobileMoneyTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "mobileMoneyTab", parent) {}

}  // namespace duvarin::ui
