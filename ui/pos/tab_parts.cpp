/*
 * Builds one row of a column, a muted wrapping line that takes the spare width and a button that
 * runs the caller's action.
 */
#include "ui/pos/tab_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/push_button.h"
#include "ui/widgets/text_roles.h"

namespace duvarin::ui {

QPushButton* tab_intro(QWidget* parent, QVBoxLayout* column, const QString& line,
                       const QString& line_name, const QString& button, const QString& button_name,
                       std::function<void()> action) {
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    auto* grey = new QLabel(line, parent);
    grey->setObjectName(line_name);
    set_role(grey, TextRole::Muted);
    grey->setWordWrap(true);
    row->addWidget(grey, 1);
    QPushButton* b = push_button(parent, row, button, button_name);
    // With parent as the context object the connection ends when parent is destroyed, so an action
    // capturing parent is not called after that.
    QObject::connect(b, &QPushButton::clicked, parent, std::move(action));
    return b;
}

}  // namespace duvarin::ui
