#pragma once
// The program always looks light, also under a dark desktop theme, and shares one set of
// widget styles. Named styles are set on a widget with mark().
class QApplication;
class QWidget;

namespace duvarin::ui {

// The main action of a form (buttons).
inline constexpr const char* STYLE_PRIMARY = "Primary";
// Tabs inside a page (tab widgets).
inline constexpr const char* STYLE_SUB = "Sub";
// The big cart list of the sell screen (lists with columns).
inline constexpr const char* STYLE_POS = "POS";

// Light palette and the Fusion style, whatever the desktop uses.
void force_light_appearance(QApplication& app);
// The application-wide style sheet with the named styles, and the default font.
void build_styles(QApplication& app);
// Gives a widget one of the named styles.
void mark(QWidget* widget, const char* style);

}  // namespace duvarin::ui
