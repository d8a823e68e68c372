#pragma once
// An entry holding a secret (a password, a token): its text shows as dots, and a "Show"
// check box beside it shows the text while it is ticked.
class QCheckBox;
class QLineEdit;
class QString;
class QWidget;

namespace duvarin::ui {

// Masks `entry` and gives the check box that shows it, named `show_name`.
QCheckBox* mask_with_show(QLineEdit* entry, const QString& show_name, QWidget* parent);

}  // namespace duvarin::ui
