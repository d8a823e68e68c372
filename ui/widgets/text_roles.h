#pragma once
// What a line of text is for. Its colour comes from the program's style sheet (see
// build_styles) and its font from set_role, so every heading, caption, hint, error line
// and muted intro looks the same on every screen.
#include <QString>

class QLabel;
class QWidget;

namespace duvarin::ui {

enum class TextRole {
    Heading,  // bold, above a part of a page
    Caption,  // bold and smaller, naming a field or a group
    Hint,     // light grey advice
    Muted,    // darker grey: an intro, a note, a tile's title
    Error,    // red: what went wrong
};

// Gives a label its role (the property the style sheet matches, and the role's font).
void set_role(QLabel* label, TextRole role);
struct LabelOptions {
    QString name;       // object name for tests; empty: none
    bool wrap = false;  // breaks long text over lines
};
// A label of `role` inside `parent`.
QLabel* role_label(QWidget* parent, TextRole role, const QString& text = {},
                   const LabelOptions& options = {});

}  // namespace duvarin::ui
