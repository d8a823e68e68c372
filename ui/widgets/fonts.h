#pragma once
// The program's fonts: the system sans-serif in the point sizes each screen names, and a
// fixed-width face for addresses and codes.
class QFont;

namespace duvarin::ui {

QFont ui_font(int point_size, bool bold = false);
QFont mono_font(int point_size);

}  // namespace duvarin::ui
