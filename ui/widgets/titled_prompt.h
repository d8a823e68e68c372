#pragma once
// A text prompt under a title of its own (the void's "Void sale"), through the dialog
// service: an installed service (tests) answers it as an ordinary ask_text.
#include <optional>

class QString;
class QWidget;

namespace duvarin::ui {

// Nothing when the user cancels; the entry starts empty.
std::optional<QString> ask_text_titled(QWidget* parent, const QString& title,
                                       const QString& prompt);

}  // namespace duvarin::ui
