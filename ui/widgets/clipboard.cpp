/*
 * Puts text on the system clipboard through Qt, which needs a running QGuiApplication.
 */
#include "ui/widgets/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace duvarin::ui {

void copy_text(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace duvarin::ui
