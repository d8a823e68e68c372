#pragma once
// The checkout's print-status line, where printing reports its result while it is shown.
class QLabel;
class QString;

namespace duvarin::ui {

// The line printing writes to from now on (forgotten when it is destroyed).
void set_print_status_line(QLabel* line);
// Writes the text in `colour` (grey when empty) when the line is on screen.
void set_print_status(const QString& text, const QString& colour);

}  // namespace duvarin::ui
