#pragma once
// A vertically scrollable area that fills its parent; pages taller than the window
// build into its inner frame.
class QScrollArea;
class QWidget;

namespace duvarin::ui {

// Pixels one wheel unit moves a scrollable area.
inline constexpr int SCROLL_UNIT = 20;

// Gives the inner frame the page fills. The frame always has the area's width and the
// scrolled range follows the frame's height.
QWidget* scrollable(QWidget* parent);

// The scrollable area made by scrollable() that holds `w`, or nullptr.
QScrollArea* scrollable_of(QWidget* w);

}  // namespace duvarin::ui
