#pragma once
// Every push button of the screens is made here. Its caption shows as written ("Fish &
// Chips" keeps its "&" instead of marking a shortcut letter), and it is never an automatic
// default, so Enter in a page's entry never presses a button nobody pointed at. Only a
// dialog's main action is made its default (dialog_main_button): Enter in the dialog's
// entries presses it, as a dialog promises.
class QBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace duvarin::ui {

QPushButton* push_button(QWidget* parent, const QString& caption, const QString& object_name);
// The same, added at the end of `row`; `primary` gives it the look of the form's main action.
QPushButton* push_button(QWidget* parent, QBoxLayout* row, const QString& caption,
                         const QString& object_name, bool primary = false);
// Makes `b`, a button of a dialog, the dialog's main action: its default.
void dialog_main_button(QPushButton* b);

}  // namespace duvarin::ui
