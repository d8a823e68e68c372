#include "ui/pos/tab_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/widgets/palette.h"

namespace duvarin::ui {

QPushButton* tab_action(QWidget* parent, QHBoxLayout* row, const QString& text,
                        const QString& object_name, std::function<void()> action) {
    // "&" is shown as written, not taken as a keyboard mnemonic.
    auto* b = new QPushButton(QString(text).replace("&", "&&"), parent);
    b->setObjectName(object_name);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, parent, std::move(action));
    row->addWidget(b);
    return b;
}

QPushButton* tab_intro(QWidget* parent, QVBoxLayout* column, const QString& line,
                       const QString& line_name, const QString& button, const QString& button_name,
                       std::function<void()> action) {
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    auto* grey = new QLabel(line, parent);
    grey->setObjectName(line_name);
    grey->setStyleSheet(QString("color: %1;").arg(MUTED));
    grey->setWordWrap(true);
    row->addWidget(grey, 1);
    return tab_action(parent, row, button, button_name, std::move(action));
}

}  // namespace duvarin::ui
