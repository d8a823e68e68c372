#include "inventory/controlled_register_tab.h"

namespace duvarin::ui {

ControlledRegisterTab::ControlledRegisterTab(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "controlledRegisterTab", parent) {}

}  // namespace duvarin::ui
