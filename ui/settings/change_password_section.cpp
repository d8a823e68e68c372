#include "settings/change_password_section.h"

namespace duvarin::ui {

ChangePasswordSection::ChangePasswordSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "changePasswordSection", parent) {}

}  // namespace duvarin::ui
