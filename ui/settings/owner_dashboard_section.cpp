#include "settings/owner_dashboard_section.h"

namespace duvarin::ui {

OwnerDashboardSection::OwnerDashboardSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "ownerDashboardSection", parent) {}

}  // namespace duvarin::ui
