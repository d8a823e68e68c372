#pragma once
// The keys that work everywhere, listened to once for the whole program: Enter presses the
// focused button or ticks the focused check box, and the notebook keys of program_keys.h
// act on the innermost notebook holding the focus; a combo or spin box with the focus gets
// a teal ring; a list reached by Tab selects its current row; Tab leaves a multi-line box;
// a dialog shown takes the keyboard and its window takes it back when it closes (with no
// window manager, as on a kiosk, nobody else does). Installed at start-up, and by the
// screen tests' host so tests see the same.
#include <vector>

class QApplication;
class QTabWidget;
class QWidget;

namespace duvarin::ui {

// Installs the listener once; later calls do nothing.
void install_keyboard(QApplication& app);

// Gives the focus to the first control inside `root` that Tab would reach; false when
// there is none.
bool focus_first_in(QWidget* root);

// Gives the focus to the last control before `root` (outside it) that Shift+Tab would
// reach; false when there is none.
bool focus_last_before(QWidget* root);

// Shows `root` and moves the focus into it, unless a control inside already holds it (a
// page that starts its work at a chosen field put it there as it showed).
void focus_into(QWidget* root);

// Tab goes through `parts` one after the other, each part's controls in their own order:
// for parts a layout places in another reading order than they were made in.
void tab_order_by_parts(const std::vector<QWidget*>& parts);

// Shows the notebook's tab `index` and moves the focus into it.
void show_tab(QTabWidget* notebook, int index);
// The innermost notebook holding `w`, or nullptr. A chooser standing in for a notebook's
// hidden tab bar counts as inside that notebook.
QTabWidget* notebook_of(QWidget* w);
// Marks `chooser` as picking the tabs of `notebook` in place of its hidden bar, so the
// notebook keys pressed there act on that notebook.
void stands_for_tab_bar(QWidget* chooser, QTabWidget* notebook);

}  // namespace duvarin::ui
