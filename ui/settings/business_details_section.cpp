#include "settings/business_details_section.h"

namespace duvarin::ui {

BusinessDetailsSection::BusinessDetailsSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "businessDetailsSection", parent) {}

}  // namespace duvarin::ui
