#include "widgets/print_window.h"

#include <QString>

namespace duvarin::ui {

QWidget* open_print_window(QWidget*, const QString&) { return nullptr; }

}  // namespace duvarin::ui
