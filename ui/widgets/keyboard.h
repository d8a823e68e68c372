#pragma once
// The keys that work everywhere, listened to once for the whole program: Enter presses the
// focused button or ticks the focused check box, and the notebook keys of program_keys.h
// act on the innermost notebook holding the focus; a combo or spin box with the focus gets
// a teal ring. Installed at start-up, and by the screen tests' host so tests see the same.
class QApplication;
class QTabWidget;
class QWidget;

namespace duvarin::ui {

// Installs the listener once; later calls do nothing.
void install_keyboard(QApplication& app);

// Gives the focus to the first control inside `root` that Tab would reach; false when
// there is none.
bool focus_first_in(QWidget* root);

// Shows the notebook's tab `index` and moves the focus into it.
void show_tab(QTabWidget* notebook, int index);
// The innermost notebook holding `w`, or nullptr.
QTabWidget* notebook_of(QWidget* w);

}  // namespace duvarin::ui
