#include "users/staff_tab.h"

namespace duvarin::ui {

StaffTab::StaffTab(const PageContext& ctx, QWidget* parent) : PageWidget(ctx, "staffTab", parent) {}

}  // namespace duvarin::ui
