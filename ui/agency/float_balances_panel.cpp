#include "agency/float_balances_panel.h"

namespace duvarin::ui {

FloatBalancesPanel::FloatBalancesPanel(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "floatBalancesPanel", parent) {}

}  // namespace duvarin::ui
