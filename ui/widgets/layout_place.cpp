/*
 * Appends to box layouts only; without a parent, or under another layout, it does nothing.
 */
#include "ui/widgets/layout_place.h"

#include <QBoxLayout>
#include <QWidget>

namespace duvarin::ui {

void place(QWidget* widget, QWidget* parent) {
    if (!parent) return;
    if (auto* box = qobject_cast<QBoxLayout*>(parent->layout())) box->addWidget(widget);
}

}  // namespace duvarin::ui
