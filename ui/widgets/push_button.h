#pragma once
// Every push button of the screens is made here. Its caption shows as written ("Fish &
// Chips" keeps its "&" instead of marking a shortcut letter), and it is never a dialog's
// automatic default, so Enter in an entry never presses a button nobody pointed at.
class QBoxLayout;
class QPushButton;
class QString;
class QWidget;

namespace duvarin::ui {

QPushButton* push_button(QWidget* parent, const QString& caption, const QString& object_name);
// The same, added at the end of `row`; `primary` gives it the look of the form's main action.
QPushButton* push_button(QWidget* parent, QBoxLayout* row, const QString& caption,
                         const QString& object_name, bool primary = false);

}  // namespace duvarin::ui
