#pragma once
// The program's own print window: a preview of a receipt or invoice text, the printer,
// the number of copies, and printing through the system's print command.
class QString;
class QWidget;

namespace duvarin::ui {

// Opens the window above `parent` (not modal) and gives it; nothing for an empty text.
QWidget* open_print_window(QWidget* parent, const QString& text);

}  // namespace duvarin::ui
