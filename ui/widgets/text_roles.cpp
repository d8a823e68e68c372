#include "ui/widgets/text_roles.h"

#include <QLabel>

#include "ui/widgets/fonts.h"

namespace duvarin::ui {

namespace {
// The names the style sheet in appearance.cpp matches on.
const char* role_name(TextRole role) {
    switch (role) {
        case TextRole::Heading:
            return "Heading";
        case TextRole::Caption:
            return "Caption";
        case TextRole::Hint:
            return "Hint";
        case TextRole::Muted:
            return "Muted";
        case TextRole::Error:
            return "Error";
    }
    return "";
}
}  // namespace

void set_role(QLabel* label, TextRole role) {
    label->setProperty("duvarinRole", role_name(role));
    // Fonts stay out of the style sheet: a style-sheet font would override setFont().
    if (role == TextRole::Heading) label->setFont(ui_font(11, true));
    if (role == TextRole::Caption) label->setFont(ui_font(10, true));
}

QLabel* role_label(QWidget* parent, TextRole role, const QString& text,
                   const LabelOptions& options) {
    auto* l = new QLabel(text, parent);
    if (!options.name.isEmpty()) l->setObjectName(options.name);
    l->setWordWrap(options.wrap);
    set_role(l, role);
    return l;
}

}  // namespace duvarin::ui
