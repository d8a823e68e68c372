/*
 * Builds the title label as a child of the given parent, styles it and hands it to place() before
 * returning it.
 */
#include "ui/widgets/header.h"

#include <QLabel>

#include "ui/widgets/fonts.h"
#include "ui/widgets/layout_place.h"

namespace duvarin::ui {

QLabel* header(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName("pageHeader");
    l->setFont(ui_font(18, true));
    l->setContentsMargins(20, 16, 0, 10);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    place(l, parent);
    return l;
}

}  // namespace duvarin::ui
