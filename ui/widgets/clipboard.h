#pragma once
class QString;

namespace duvarin::ui {

// Replaces the clipboard's content with the text.
void copy_text(const QString& text);

}  // namespace duvarin::ui
