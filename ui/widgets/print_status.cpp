/*
 * Keeps one weak pointer to the current label, so a message is dropped once that label is
 * destroyed or hidden.
 */
#include "ui/widgets/print_status.h"

#include <QLabel>
#include <QPointer>

#include "ui/widgets/palette.h"

namespace duvarin::ui {

namespace {
QPointer<QLabel>& status_line() {
    static QPointer<QLabel> line;
    return line;
}
}  // namespace

void set_print_status_line(QLabel* line) { status_line() = line; }

void set_print_status(const QString& text, const QString& colour) {
    QLabel* line = status_line();
    // isVisible() is also false while an ancestor is hidden.
    if (!line || !line->isVisible()) return;
    line->setStyleSheet(QString("color: %1;").arg(colour.isEmpty() ? MUTED : colour));
    line->setText(text);
}

}  // namespace duvarin::ui
