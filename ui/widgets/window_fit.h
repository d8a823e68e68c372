#pragma once
// The main window on the screen it opens on: placed by place_window from the area the
// screen leaves free and what this computer remembers, and its place remembered when it
// closes.
class QWidget;

namespace duvarin::ui {

// Places and shows `window`; from then on its place is kept on this computer when it
// closes.
void show_fitted(QWidget& window);

// Whether this computer opens the program full screen (kiosk); false when unreadable.
bool full_screen_chosen();
// Stores the choice and applies it to `window` at once.
void choose_full_screen(QWidget& window, bool on);

}  // namespace duvarin::ui
