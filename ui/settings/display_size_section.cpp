#include "settings/display_size_section.h"

namespace duvarin::ui {

DisplaySizeSection::DisplaySizeSection(const PageContext& ctx, QWidget* parent)
    : PageWidget(ctx, "displaySizeSection", parent) {}

}  // namespace duvarin::ui
