#pragma once
// One page holding every shared widget and named style, to look at them together.
class QWidget;

namespace duvarin::ui::testing {

void build_widget_gallery(QWidget* area);

}  // namespace duvarin::ui::testing
