#pragma once
// Helpers build a widget inside `parent`; when the parent already has a box layout the
// widget joins it at the end, as a page stacks its parts top to bottom.
class QWidget;

namespace duvarin::ui {

void place(QWidget* widget, QWidget* parent);

}  // namespace duvarin::ui
